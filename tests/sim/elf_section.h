// Reads one section of an ELF file, the way a signing tool reads back what it
// embedded: the entitlements of a deliverable.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

std::optional<std::string> readElfSection(const std::filesystem::path& file, const std::string& name);
