/*
 * Writes JSON values as indented text and parses text back into them. Dump walks the value
 * recursively through DumpValue, which passes strings and member names to QuoteString and finite
 * floats to FormatDouble, which lays out the digits found by ShortestDecimal. In the other
 * direction Parse measures the text with NestingDepth first, and reports text that is too deep or
 * malformed as ReadError. KindOf names a value's type for error messages.
 */
#include "engine/json/Format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace engine::json {
namespace {

// Decimal digits (no leading or trailing zeros, at least one) and the exponent of the
// first digit: value = d[0].d[1]d[2]... x 10^exponent.
struct Decimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// value must be finite: the digit scan stops at the 'e' of the exponent, which the text of a NaN
// or infinity lacks. DumpValue handles those before it calls FormatDouble.
Decimal ShortestDecimal(double value) {
  char text[40];
  // The first precision that reads back exactly is the shortest; 17 digits always do.
  for (int precision = 1; precision <= 17; ++precision) {
    // The format counts digits after the point, hence the minus one. 0.12 fails as 1e-01 and
    // matches at precision 2 as 1.2e-01.
    std::snprintf(text, sizeof text, "%.*e", precision - 1, value);
    if (std::strtod(text, nullptr) == value) break;
  }
  // text is "[-]d[<point>ddd]e<sign>dd"; the point is whatever the C locale uses.
  Decimal result;
  const char* p = text;
  if (*p == '-') {
    result.negative = true;
    ++p;
  }
  for (; *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9') result.digits.push_back(*p);
  // p stands on the 'e', and atoi accepts the sign and leading zeros: e-07 gives -7.
  result.exponent = std::atoi(p + 1);
  while (result.digits.size() > 1 && result.digits.back() == '0') result.digits.pop_back();
  return result;
}

void DumpValue(const Json& value, std::size_t indent, std::string& out) {
  switch (value.type()) {
    case Json::value_t::object: {
      // The general path would leave a blank line between the braces.
      if (value.empty()) {
        out += "{}";
        return;
      }
      out += "{\n";
      bool first = true;
      for (auto it = value.begin(); it != value.end(); ++it) {
        if (!first) out += ",\n";
        first = false;
        out.append(indent + 2, ' ');
        out += QuoteString(it.key());
        out += ": ";
        DumpValue(it.value(), indent + 2, out);
      }
      out += '\n';
      out.append(indent, ' ');
      out += '}';
      return;
    }
    case Json::value_t::array: {
      if (value.empty()) {
        out += "[]";
        return;
      }
      out += "[\n";
      bool first = true;
      for (const Json& element : value) {
        if (!first) out += ",\n";
        first = false;
        out.append(indent + 2, ' ');
        DumpValue(element, indent + 2, out);
      }
      out += '\n';
      out.append(indent, ' ');
      out += ']';
      return;
    }
    case Json::value_t::string:
      out += QuoteString(value.get_ref<const std::string&>());
      return;
    case Json::value_t::boolean:
      out += value.get<bool>() ? "true" : "false";
      return;
    case Json::value_t::number_integer:
      out += std::to_string(value.get<std::int64_t>());
      return;
    case Json::value_t::number_unsigned:
      out += std::to_string(value.get<std::uint64_t>());
      return;
    case Json::value_t::number_float: {
      double number = value.get<double>();
      // A NaN or infinity stored directly as a JSON float still comes out as text that
      // Codec<double> can read.
      if (std::isnan(number))
        out += "\"NaN\"";
      else if (std::isinf(number))
        out += number > 0 ? "\"Infinity\"" : "\"-Infinity\"";
      else
        out += FormatDouble(number);
      return;
    }
    case Json::value_t::null:
      out += "null";
      return;
    case Json::value_t::binary:
    case Json::value_t::discarded:
      break;
  }
  throw std::logic_error("a save document cannot hold binary or discarded values");
}

}  // namespace

std::string FormatDouble(double value) {
  Decimal d = ShortestDecimal(value);
  const int count = static_cast<int>(d.digits.size());
  // Digits 1234 with exponent 2 mean 123.4, so point is 3. For 0.05 the exponent is -2 and point
  // is -1, which stands for one zero after the decimal point.
  const int point = d.exponent + 1;  // digits before the decimal point
  std::string out = d.negative ? "-" : "";
  // 1e21 has point 22 and becomes 1.0e+21; 1e-7 has point -6 and becomes 1.0e-07. 1e20 and 1e-6
  // are still written out in full.
  if (point > 21 || point <= -6) {
    out += d.digits[0];
    out += '.';
    out += count > 1 ? d.digits.substr(1) : "0";
    out += d.exponent < 0 ? "e-" : "e+";
    int magnitude = d.exponent < 0 ? -d.exponent : d.exponent;
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
  } else if (point >= count) {
    out += d.digits;
    // 15000 has digits 15 and point 5, so three zeros follow.
    out.append(static_cast<std::size_t>(point - count), '0');
    // Keeps a whole number a float when the text is parsed again, instead of an integer.
    out += ".0";
  } else if (point > 0) {
    out += d.digits.substr(0, static_cast<std::size_t>(point));
    out += '.';
    out += d.digits.substr(static_cast<std::size_t>(point));
  } else {
    out += "0.";
    out.append(static_cast<std::size_t>(-point), '0');
    out += d.digits;
  }
  return out;
}

std::string QuoteString(std::string_view text) {
  // Invalid UTF-8 is replaced by U+FFFD, where the default handler would throw. Valid non-ASCII
  // text is kept unescaped.
  return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string Dump(const Json& value) {
  std::string out;
  DumpValue(value, 0, out);
  return out;
}

// Brackets inside strings do not count: {"a": [1, "[["]} has depth 2. Whether brackets match is
// left to the parser.
std::size_t NestingDepth(std::string_view text) {
  std::size_t depth = 0;
  std::size_t deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (char c : text) {
    if (inString) {
      // The character after a backslash is passed over, so an escaped quote does not end the
      // string.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if ((c == ']' || c == '}') && depth > 0) {
      // Reached only above zero, so a stray closing bracket cannot wrap the unsigned count.
      --depth;
    }
  }
  return deepest;
}

Json Parse(std::string_view text) {
  // Checked before parsing: nlohmann copies nested values recursively while it builds the
  // document, so a deep enough text would overflow the stack inside the parser.
  if (NestingDepth(text) > MAX_DEPTH)
    throw ReadError("nested deeper than the limit of " + std::to_string(MAX_DEPTH) + " levels");
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {  // syntax errors, and numbers out of range
    throw ReadError(std::string("not valid JSON (") + e.what() + ")");
  }
}

std::string KindOf(const Json& value) {
  switch (value.type()) {
    case Json::value_t::object:
      return "an object";
    case Json::value_t::array:
      return "an array";
    case Json::value_t::string:
      return "text";
    case Json::value_t::boolean:
      return "a boolean";
    // nlohmann stores parsed non-negative integers as unsigned, so both types get one name.
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
      return "an integer";
    case Json::value_t::number_float:
      return "a floating number";
    case Json::value_t::null:
      return "null";
    default:
      return "an unsupported value";
  }
}

}  // namespace engine::json
