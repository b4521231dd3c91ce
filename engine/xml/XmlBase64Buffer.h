// Base64 coding of binary data (kernel bodies) as element text, with the standard alphabet and
// "=" padding, into a buffer that its owner reuses between calls.
#pragma once

#include <cstddef>
#include <vector>

namespace ZEMUNIT015 {

class XmlBase64Buffer {
 public:
  unsigned char* Data() { return m_bytes.data(); }
  size_t Capacity() const { return m_bytes.size(); }
  // Grows to at least `size` bytes; never shrinks. Null when memory is short.
  unsigned char* Reserve(size_t size);
  void Free();

 private:
  std::vector<unsigned char> m_bytes;
};

// The base64 text of `length` bytes, zero-terminated in the buffer; with `lineBreaks` an LF
// follows every 72 characters. Null only when the text would not fit in memory.
const char* Base64Encode(XmlBase64Buffer& buffer, const unsigned char* bytes, size_t length,
                         bool lineBreaks);

// The number of bytes `text` decodes to. Error 19 (size 0) for a character outside the
// alphabet, 18 for a count of characters that is not a multiple of 4; 0 otherwise.
size_t Base64DecodedSize(const char* text, int* errorCode);

// Decodes `text`, skipping white space, into the buffer. Null on failure, with error 19 for a
// character outside the alphabet, 20 for a last group cut short or padding before the end, 21
// for data larger than announced or than memory holds. On success `length` receives the size
// and the error is 0.
unsigned char* Base64Decode(XmlBase64Buffer& buffer, const char* text, size_t* length,
                            int* errorCode);

}  // namespace ZEMUNIT015
