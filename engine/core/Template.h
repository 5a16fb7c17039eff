// A template object (what an editor calls a prefab): the authored objects of one
// resource file, copied into a scene by Engine::Instantiate. The first object is the
// root; the others name their parent by id.
#pragma once

#include <string>

#include "engine/core/AuthoredData.h"

namespace engine {

class Template {
 public:
  Template(std::string name, std::string file, Json objects)
      : name_(std::move(name)), file_(std::move(file)), objects_(std::move(objects)) {}

  const std::string& name() const { return name_; }
  const std::string& file() const { return file_; }
  // The "objects" array as authored.
  const Json& objects() const { return objects_; }

 private:
  std::string name_;
  std::string file_;
  Json objects_;
};

}  // namespace engine
