/*
 * Makes a random identifier in the standard UUID text form. It draws 128 bits from
 * std::random_device, forces the version 4 and variant bits, and prints the result as uppercase
 * hexadecimal groups of 8, 4, 4, 4 and 12 digits.
 */
#include "alarm_identifier.h"

#include <cstdint>
#include <cstdio>
#include <random>

namespace MobileTimer {

std::string makeAlarmIdentifier() {
    std::random_device device;
    // Each 64-bit half joins two draws, with the first shifted up by 32 bits.
    auto draw64 = [&] { return (uint64_t{device()} << 32) | device(); };
    uint64_t high = draw64(), low = draw64();
    // Version 4, variant 10xx, as random identifiers are written.
    high = (high & ~0xF000ull) | 0x4000ull;
    low = (low & ~(0xC000ull << 48)) | (0x8000ull << 48);
    // The buffer holds 36 characters plus the terminating null.
    char text[37];
    std::snprintf(text, sizeof text, "%08llX-%04llX-%04llX-%04llX-%012llX", static_cast<unsigned long long>(high >> 32),
                  static_cast<unsigned long long>((high >> 16) & 0xFFFF),
                  static_cast<unsigned long long>(high & 0xFFFF), static_cast<unsigned long long>(low >> 48),
                  static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

}  // namespace MobileTimer
