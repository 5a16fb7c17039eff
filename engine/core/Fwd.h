// Forward declarations of the core module.
#pragma once

namespace engine {
class Component;
class Engine;
class GameObject;
class RectTransform;
class Resources;
class Scene;
class SceneManager;
class Template;
class Time;
class Transform;
class TypeRegistry;
}  // namespace engine
