#include "engine/di/TypeName.h"

namespace engine::di::detail {

std::string ParseTypeName(std::string_view pretty) {
  const std::string_view marker = "T = ";
  std::size_t start = pretty.find(marker);
  if (start == std::string_view::npos) return std::string(pretty);
  start += marker.size();
  // The type ends at the first ';' or ']' that is not nested inside the type itself.
  int depth = 0;
  std::size_t end = start;
  for (; end < pretty.size(); ++end) {
    const char ch = pretty[end];
    if (ch == '<' || ch == '(' || ch == '{' || ch == '[') {
      ++depth;
    } else if (ch == '>' || ch == ')' || ch == '}') {
      --depth;
    } else if (ch == ']') {
      if (depth == 0) break;
      --depth;
    } else if (ch == ';' && depth == 0) {
      break;
    }
  }
  return std::string(pretty.substr(start, end - start));
}

}  // namespace engine::di::detail
