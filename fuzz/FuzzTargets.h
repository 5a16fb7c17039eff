// Bodies of the libFuzzer targets, callable from ordinary tests too. Each returns 0 and
// aborts on a fault: anything but a clean ReadError while reading, or a value that does not
// survive being written and read again.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzz {

// The bytes as the save file of every record kind (basic members, text- and int-keyed
// dictionaries, nested records, lists).
int FuzzSaveReader(const std::uint8_t* data, std::size_t size);

// The bytes as a double (first eight bytes) and as number text: the written form must read
// back to the same bits.
int FuzzNumberFormat(const std::uint8_t* data, std::size_t size);

}  // namespace fuzz
