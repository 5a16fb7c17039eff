#include "platform/web/LocalStorageFolder.h"

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <utility>

// Local storage throws where the page may not use it (a private window, storage disabled) or
// when it is full: each call answers as a failed file operation instead.
// clang-format off
EM_JS(int, JsStorageHas, (const char* key), {
  try { return localStorage.getItem("milliner/" + UTF8ToString(key)) !== null ? 1 : 0; } catch (e) { return 0; }
});
// The text, allocated with malloc (the caller frees it), or null when there is none.
EM_JS(char*, JsStorageGet, (const char* key), {
  let text = null;
  try { text = localStorage.getItem("milliner/" + UTF8ToString(key)); } catch (e) { return 0; }
  if (text === null) return 0;
  const size = lengthBytesUTF8(text) + 1;
  const at = _malloc(size);
  if (at) stringToUTF8(text, at, size);
  return at;
});
EM_JS(int, JsStorageSet, (const char* key, const char* text), {
  try { localStorage.setItem("milliner/" + UTF8ToString(key), UTF8ToString(text)); return 1; } catch (e) { return 0; }
});
EM_JS(void, JsStorageRemove, (const char* key), {
  try { localStorage.removeItem("milliner/" + UTF8ToString(key)); } catch (e) {}
});
// clang-format on

namespace platform {

LocalStorageFolder::LocalStorageFolder(engine::DataFolder& inner, std::string prefix)
    : inner_(inner), prefix_(std::move(prefix)) {}

bool LocalStorageFolder::Exists(const std::string& relativePath) const {
  if (IsKept(relativePath) && JsStorageHas(relativePath.c_str()) != 0) return true;
  return inner_.Exists(relativePath);
}

engine::ReadResult LocalStorageFolder::Read(const std::string& relativePath) const {
  if (IsKept(relativePath)) {
    if (char* text = JsStorageGet(relativePath.c_str())) {
      engine::ReadResult result;
      result.kind = engine::ReadResult::Kind::Read;
      result.text = text;
      std::free(text);
      return result;
    }
  }
  return inner_.Read(relativePath);
}

std::optional<std::uint64_t> LocalStorageFolder::FileSize(const std::string& relativePath,
                                                          std::string* error) const {
  if (IsKept(relativePath) && JsStorageHas(relativePath.c_str()) != 0) {
    engine::ReadResult read = Read(relativePath);
    if (read.kind == engine::ReadResult::Kind::Read) return read.text.size();
  }
  return inner_.FileSize(relativePath, error);
}

bool LocalStorageFolder::WriteTextAtomic(const std::string& relativePath, const std::string& text,
                                         std::string* error) {
  if (!IsKept(relativePath)) return inner_.WriteTextAtomic(relativePath, text, error);
  // One setItem: the key holds the old text or the new one, never a part.
  if (JsStorageSet(relativePath.c_str(), text.c_str()) != 0) return true;
  if (error != nullptr)
    *error = "cannot write '" + relativePath + "' to the page's local storage (full or not allowed)";
  return false;
}

bool LocalStorageFolder::Rename(const std::string& fromRelative, const std::string& toRelative,
                                std::string* error) {
  // A file only in the folder is set aside in the folder.
  if (!IsKept(fromRelative) || JsStorageHas(fromRelative.c_str()) == 0)
    return inner_.Rename(fromRelative, toRelative, error);
  const engine::ReadResult read = Read(fromRelative);
  if (read.kind != engine::ReadResult::Kind::Read) {
    if (error != nullptr) *error = "cannot read '" + fromRelative + "' from the page's local storage";
    return false;
  }
  if (!WriteTextAtomic(toRelative, read.text, error)) return false;
  JsStorageRemove(fromRelative.c_str());
  return true;
}

}  // namespace platform
