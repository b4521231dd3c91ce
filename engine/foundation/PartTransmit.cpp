/*
 * Writes kernel parts to a file or a string and reads them back. The file route first contracts
 * construction bodies into the bodies, under one mark per partition, and returns to those marks
 * once the write has been tried. The buffer route does no contraction and defaults to binary,
 * whereas files default to text unless the extension says otherwise. A caller's options record,
 * where one is accepted, replaces the built-in one entirely, format included.
 */
#include "foundation/PartTransmit.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "foundation/ProcessUtilities.h"
#include "kernel/LXUtils.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

constexpr int32_t TextFormat = LX_transmit_format_text_c;
constexpr int32_t BinaryFormat = LX_transmit_format_binary_c;
constexpr int32_t RetryWaitSeconds = 10;

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The extension starts with the known one, letters compared without case.
bool StartsWithExtension(std::string_view extension, std::string_view known) {
  if (extension.size() < known.size()) return false;
  // Only the extension's letters are lowered, so known must already be in lower case.
  for (size_t i = 0; i < known.size(); ++i)
    if (LowerAscii(extension[i]) != known[i]) return false;
  return true;
}

LX_PART_transmit_o_t TransmitOptions(int32_t format) {
  LX_PART_transmit_o_t options;
  // The macro comes before the assignments so that nothing it sets can override them.
  LX_PART_transmit_o_m(&options);
  options.o_t_version = 3;
  options.transmit_format = format;
  options.transmit_user_data = 1;
  options.reserved_1 = 0;
  options.reserved_2 = 0;
  options.reserved_3 = 0;
  return options;
}

LX_PART_receive_o_t ReceiveOptions(int32_t format) {
  LX_PART_receive_o_t options;
  LX_PART_receive_o_m(&options);
  options.o_t_version = 6;
  options.transmit_format = format;
  options.reserved_1 = 0;
  options.identifiers = LX_receive_identifiers_c;
  options.reserved_2 = 0;
  options.reserved_3 = 0;
  options.attdef_match = LX_receive_attdef_existing_c;
  return options;
}

}  // namespace

void TransmitFormatFromExtension(const std::string& fileName, int32_t& format) {
  // Only the part from the last dot counts: "a.QRK_BIN" selects binary, while "a.q_b.bak" is
  // judged by ".bak" and leaves format as the caller preset it.
  const size_t dot = fileName.rfind('.');
  if (dot == std::string::npos) return;
  const std::string_view extension = std::string_view(fileName).substr(dot);
  for (const char* known : {".q_b", ".qrk_bin", ".qrl_bin"})
    if (StartsWithExtension(extension, known)) {
      format = BinaryFormat;
      return;
    }
  for (const char* known : {".qrk_txt", ".qrl_txt", ".q_t"})
    if (StartsWithExtension(extension, known)) {
      format = TextFormat;
      return;
    }
}

bool TransmitBodiesToFile(ZEM::Version version, const std::vector<int32_t>& bodies,
                          const std::string& fileName) {
  LXUtils lx;
  std::vector<int32_t> partitions;
  std::vector<int32_t> marks;
  bool failed = false;
  for (int32_t body : bodies) {
    if (failed) break;
    LX_TAG_t partition = 0;
    if (LX_ENTITY_ask_partition(body, &partition) != 0) {
      failed = true;
      continue;
    }
    // A partition is marked once, before its first body is contracted; a later mark would already
    // contain that contraction. Two bodies in one partition and a third in another make two marks.
    if (std::find(partitions.begin(), partitions.end(), partition) == partitions.end()) {
      partitions.push_back(partition);
      LX_TAG_t mark = 0;
      if (LX_PARTITION_make_pmark(partition, &mark) != 0) {
        // Without a mark nothing could undo the contraction: the body is left as it is.
        failed = true;
        continue;
      }
      marks.push_back(mark);
    }
    // The construction bodies go into the body for the file; going back to the mark undoes it.
    KWM_options_s options{1, 0};
    KWMUtils::BodyContractConstruction(version, body, &options);
  }
  bool transmitted = false;
  // After any failure in the loop nothing is written, but the marks made so far are still rolled
  // back below.
  if (!failed) {
    int32_t format = TextFormat;
    TransmitFormatFromExtension(fileName, format);
    const LX_PART_transmit_o_t options = TransmitOptions(format);
    transmitted = LX_PART_transmit(static_cast<int>(bodies.size()), bodies.data(),
                                   fileName.c_str(), &options) == 0;
  }
  // This runs whether or not the write succeeded, and only after it, because the file must hold
  // the contracted bodies.
  for (int32_t mark : marks) {
    lx.PmarkGoto(mark, nullptr, nullptr, nullptr);
    lx.PmarkDelete(mark);
  }
  return !failed && transmitted;
}

bool TransmitBodyToFile(ZEM::Version version, int32_t body, const std::string& fileName) {
  return TransmitBodiesToFile(version, std::vector<int32_t>{body}, fileName);
}

bool TransmitBodiesToBuffer(const std::vector<int32_t>& parts, std::string& bytes,
                            const LX_PART_transmit_o_t* options) {
  // Earlier content is dropped at once, so a failed transmit leaves bytes empty.
  bytes.clear();
  const LX_PART_transmit_o_t binary = TransmitOptions(BinaryFormat);
  LX_MEMORY_block_s block{};
  const bool transmitted = LX_PART_transmit_b(static_cast<int>(parts.size()), parts.data(),
                                              options ? options : &binary, &block) == 0;
  // The output may come as a chain of blocks; their bytes are joined in order, and empty pieces
  // are skipped. The chain is read only after a successful transmit.
  for (const LX_MEMORY_block_s* piece = &block; transmitted && piece; piece = piece->next)
    if (piece->bytes && piece->n_bytes > 0) bytes.append(piece->bytes, piece->n_bytes);
  // The blocks are released on both paths, after their bytes have been copied.
  LX_MEMORY_block_f(&block);
  return transmitted;
}

bool TransmitBodyToBuffer(int32_t part, std::string& bytes, const LX_PART_transmit_o_t* options) {
  return TransmitBodiesToBuffer(std::vector<int32_t>{part}, bytes, options);
}

void ReceivePartsFromFile(const std::string& fileName, std::vector<int32_t>& parts,
                          const LX_PART_receive_o_t* options, int32_t attempts) {
  int32_t format = TextFormat;
  TransmitFormatFromExtension(fileName, format);
  const LX_PART_receive_o_t own = ReceiveOptions(format);
  // With attempts at 3, a file that never yields a part costs two notices and two waits, 20 s in
  // all; with 0 or less nothing is read. Failure shows only in parts not having grown.
  for (int32_t attempt = 1; attempt <= attempts; ++attempt) {
    int n = 0;
    LX_TAG_t* received = nullptr;
    const bool read = LX_PART_receive(fileName.c_str(), options ? options : &own, &n, &received) == 0;
    // A read that succeeds but brings no parts is retried like a failed one.
    if (read && n > 0) {
      LXUtils::CopyAndFreeArray(n, received, &parts);
      return;
    }
    LXUtils::CopyAndFreeArray(0, received, nullptr);
    // The last attempt leaves here, without a notice or a wait that no further attempt would
    // follow.
    if (attempt == attempts) break;
    const std::string notice =
        "\n**** File not found: " + fileName + ": Tried " + std::to_string(attempt) + " times \n";
    std::fputs(notice.c_str(), stderr);
    SleepSeconds(RetryWaitSeconds);
  }
}

int32_t ReceivePartsFromBuffer(const LX_MEMORY_block_s& block, std::vector<int32_t>& parts,
                               const LX_PART_receive_o_t* options) {
  const LX_PART_receive_o_t binary = ReceiveOptions(BinaryFormat);
  int n = 0;
  LX_TAG_t* received = nullptr;
  if (LX_PART_receive_b(&block, options ? options : &binary, &n, &received) != 0) {
    LXUtils::CopyAndFreeArray(0, received, nullptr);
    return 0;
  }
  LXUtils::CopyAndFreeArray(n, received, &parts);
  return n > 0 ? n : 0;
}

}  // namespace ZEMUNIT015
