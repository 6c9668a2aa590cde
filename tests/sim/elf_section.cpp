/*
 * Returns the bytes of a named section of a 64-bit ELF file, or nothing when the file is not such
 * a file or has no such section. It also returns nothing when a header, name or section runs past
 * the file's end. The whole file is read into memory, the section name table is found through
 * e_shstrndx, and each section header is then checked in order.
 */
#include "elf_section.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

std::optional<std::string> readElfSection(const std::filesystem::path& file, const std::string& name) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < sizeof(Elf64_Ehdr) || bytes.compare(0, SELFMAG, ELFMAG) != 0 || bytes[EI_CLASS] != ELFCLASS64)
        return std::nullopt;
    Elf64_Ehdr header;
    std::memcpy(&header, bytes.data(), sizeof header);
    auto sectionAt = [&](size_t index) -> std::optional<Elf64_Shdr> {
        size_t at = header.e_shoff + index * sizeof(Elf64_Shdr);
        if (index >= header.e_shnum || at + sizeof(Elf64_Shdr) > bytes.size()) return std::nullopt;
        Elf64_Shdr section;
        std::memcpy(&section, bytes.data() + at, sizeof section);
        return section;
    };
    std::optional<Elf64_Shdr> names = sectionAt(header.e_shstrndx);
    if (!names) return std::nullopt;
    for (size_t i = 0; i < header.e_shnum; ++i) {
        std::optional<Elf64_Shdr> section = sectionAt(i);
        if (!section || names->sh_offset + section->sh_name >= bytes.size()) return std::nullopt;
        // Each name is read as a NUL-terminated string from the name table, so the first section
        // whose name matches is the one returned.
        if (name != bytes.c_str() + names->sh_offset + section->sh_name) continue;
        if (section->sh_offset + section->sh_size > bytes.size()) return std::nullopt;
        return bytes.substr(section->sh_offset, section->sh_size);
    }
    return std::nullopt;
}
