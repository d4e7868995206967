#include "search/engines/json_page.h"

#include <nlohmann/json.hpp>

#include "search/text_encoding.h"

namespace search {
namespace {

using Json = nlohmann::json;

// The parser keeps every level on its own stack, but a page of nothing but "[" would
// still make a value per byte: such an answer is no JSON for us.
bool NestsTooDeep(std::string_view utf8) {
  int depth = 0;
  bool inString = false;
  for (size_t at = 0; at < utf8.size(); ++at) {
    const char ch = utf8[at];
    if (inString) {
      if (ch == '\\') {
        ++at;
      } else if (ch == '"') {
        inString = false;
      }
    } else if (ch == '"') {
      inString = true;
    } else if (ch == '[' || ch == '{') {
      if (++depth > kJsonDeepest) return true;
    } else if (ch == ']' || ch == '}') {
      --depth;
    }
  }
  return false;
}

// The value at a dotted path ("feed.entry", "list.0.url"), or null.
const Json* AtPath(const Json& root, std::string_view path) {
  const Json* at = &root;
  while (!path.empty()) {
    const size_t dot = path.find('.');
    const std::string name(path.substr(0, dot));
    path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
    if (at->is_object()) {
      const auto found = at->find(name);
      if (found == at->end()) return nullptr;
      at = &*found;
    } else if (at->is_array()) {
      if (name.empty() || name.size() > 9 || name.find_first_not_of("0123456789") != std::string::npos) return nullptr;
      const size_t index = std::stoul(name);
      if (index >= at->size()) return nullptr;
      at = &(*at)[index];
    } else {
      return nullptr;
    }
  }
  return at;
}

// The value as text in GBK: a string as it is, a number or true/false as written.
std::string ScalarText(const Json* value) {
  if (!value) return {};
  if (value->is_string()) return Utf8ToGbk(value->get_ref<const std::string&>());
  if (value->is_number() || value->is_boolean()) return value->dump();
  return {};
}

// The first path of `paths` that holds a non-empty string in `item`.
std::string FirstString(const Json& item, const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    const Json* value = AtPath(item, path);
    if (value && value->is_string() && !value->get_ref<const std::string&>().empty())
      return Utf8ToGbk(value->get_ref<const std::string&>());
  }
  return {};
}

}  // namespace

JsonReading ReadJsonPage(const EngineProfile& profile, std::string_view utf8) {
  JsonReading reading;
  if (NestsTooDeep(utf8)) return reading;
  const Json root = Json::parse(utf8.begin(), utf8.end(), nullptr, false);
  if (root.is_discarded()) return reading;
  reading.parsed = true;
  if (const size_t equals = profile.blockedField.find('='); equals != std::string::npos) {
    const std::string path = GbkToUtf8(std::string_view(profile.blockedField).substr(0, equals));
    reading.blocked = ScalarText(AtPath(root, path)) == profile.blockedField.substr(equals + 1);
  }
  const Json* items = AtPath(root, GbkToUtf8(profile.items));
  if (!items || !items->is_array()) return reading;
  const auto utf8Paths = [](const std::vector<std::string>& paths) {
    std::vector<std::string> converted;
    for (const std::string& path : paths) converted.push_back(GbkToUtf8(path));
    return converted;
  };
  const std::vector<std::string> linkPaths = utf8Paths(profile.link);
  const std::vector<std::string> titlePaths = utf8Paths(profile.title);
  const std::vector<std::string> snippetPaths = utf8Paths(profile.snippet);
  for (const Json& item : *items) {
    std::string link = DecodeLink(FirstString(item, linkPaths), profile.linkDecode);
    std::string title = CleanTitle(FirstString(item, titlePaths), profile.titleClean);
    if (link.empty() || title.empty()) continue;
    std::string snippet = CleanTitle(FirstString(item, snippetPaths), TitleClean::Text);
    reading.matchTexts.push_back(title + '\n' + link);
    reading.rows.push_back({std::move(title), std::move(link), std::move(snippet)});
  }
  return reading;
}

}  // namespace search
