/*
 * Gives each distinct name the next integer from zero through one process-wide table: the map
 * finds the id, the vector turns it back into the name.
 */
#include "engine/render/ShaderProperty.h"

#include <map>
#include <vector>

namespace engine {

namespace {
struct Table {
  std::map<std::string, int> ids;
  std::vector<std::string> names;
};
Table& PropertyTable() {
  static Table table;
  return table;
}
}  // namespace

int PropertyId::Intern(const std::string& name) {
  Table& t = PropertyTable();
  auto it = t.ids.find(name);
  if (it != t.ids.end()) return it->second;
  // The id is the name's index: after two names, the third gets 2.
  int id = static_cast<int>(t.names.size());
  t.names.push_back(name);
  t.ids.emplace(name, id);
  return id;
}

const std::string& PropertyId::NameOf(int id) {
  static const std::string none;
  Table& t = PropertyTable();
  return id >= 0 && id < static_cast<int>(t.names.size()) ? t.names[static_cast<std::size_t>(id)] : none;
}

}  // namespace engine
