// The five character entities of XML text and the numeric character references: escaping for
// writing, decoding for reading. Both step over multi-byte characters whole.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ZEMUNIT015 {

// `text` with each of & < > " ' replaced by its entity; an empty text for null.
std::string EscapeXmlText(const char* text);
void AppendEscapedXmlText(std::string& out, std::string_view text);

// Decodes "&amp;", "&lt;", "&gt;", "&quot;", "&apos;" (any letter case) and "&#N;" / "&#xH;".
// A reference to a value from 1 to 255 is stored as that one byte; 0 would cut the text and
// fails. A larger value is its UTF-8 character in UTF-8 text, else the reference as written.
// Anything else after "&" fails with `state` 14 (0 on success).
std::optional<std::string> DecodeXmlEntities(const char* text, size_t length, int* state);

// The same into `out`; on failure `failedAt` (when given) receives the offset of the bad "&".
bool DecodeXmlEntitiesInto(std::string_view text, std::string& out, size_t* failedAt);

}  // namespace ZEMUNIT015
