// Forward declarations of engine/async: routines, tasks and their scheduler.
#pragma once

namespace engine {

class MainThreadQueue;
class RoutineScheduler;
class Routine;
class RoutineHandle;
template <class T>
class Task;
template <class T>
class TaskCompletionSource;

}  // namespace engine
