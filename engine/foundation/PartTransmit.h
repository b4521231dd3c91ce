// Kernel parts to files and byte buffers and back. The kernel's format comes from the file
// name's extension; reading a file retries, with a notice on the standard error stream.
#pragma once

#include <lithocore/lx.h>
#include <zem/Enums.h>

#include <cstdint>
#include <string>
#include <vector>

namespace ZEMUNIT015 {

// 18225 for the binary extensions, 18220 for the text ones; anything else leaves the format.
void TransmitFormatFromExtension(const std::string& fileName, int32_t& format);

bool TransmitBodiesToFile(ZEM::Version version, const std::vector<int32_t>& bodies,
                          const std::string& fileName);
bool TransmitBodyToFile(ZEM::Version version, int32_t body, const std::string& fileName);
// Binary unless the caller's record says otherwise.
bool TransmitBodiesToBuffer(const std::vector<int32_t>& parts, std::string& bytes,
                            const LX_PART_transmit_o_t* options = nullptr);
bool TransmitBodyToBuffer(int32_t part, std::string& bytes,
                          const LX_PART_transmit_o_t* options = nullptr);

// Appends the parts read; at most the given number of attempts, 10 s apart.
void ReceivePartsFromFile(const std::string& fileName, std::vector<int32_t>& parts,
                          const LX_PART_receive_o_t* options, int32_t attempts);
// Appends the parts read; their number, 0 on failure.
int32_t ReceivePartsFromBuffer(const LX_MEMORY_block_s& block, std::vector<int32_t>& parts,
                               const LX_PART_receive_o_t* options = nullptr);

}  // namespace ZEMUNIT015
