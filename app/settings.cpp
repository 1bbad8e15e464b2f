// The settings file "ifc.set": language, unit system, output device and the last
// output file name as 16 raw bytes in the current folder.
#include <sys/stat.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "vaplox.h"

namespace {


// Layout of the file.
constexpr std::size_t offset_language = 0;
constexpr std::size_t offset_units = 1;
constexpr std::size_t offset_device = 2;
constexpr std::size_t offset_name = 3;
constexpr std::size_t name_bytes = 12;
constexpr std::size_t settings_bytes = 16;   // the last byte is written as 0 and never read
constexpr std::size_t settings_bytes_used = offset_name + name_bytes;

constexpr unsigned char highest_language = LANGUAGES - 1;
constexpr unsigned char highest_unit_system = UNIT_SYSTEMS - 1;
constexpr unsigned char highest_output_device = OUTPUT_DEVICES - 1;

// A load ends the menu run like a language change: Escape closes Setup, Right,
// Right reach Quit, Enter opens it on No, Up goes to Yes, Enter chooses it.
constexpr std::array<unsigned short, 7> load_restart_keys = {0x011B, 0x4D00, 0x4D00, 0x1C0D,
                                                             0x4800, 0x1C0D, 0};

const char* const settings_damaged[LANGUAGES] = {
    "ifc.set is damaged: the settings are not loaded",
    "ifc.set ist besch\x84" "digt: Voreinstellung nicht geladen",
    "ifc.set est\xA0 da\xA4" "ado: el Setup no se carga",
    "ifc.set est endommag\x82: le Setup n'est pas charg\x82",
};

const char* const settings_not_saved[LANGUAGES] = {
    "ifc.set cannot be written: the settings are not saved",
    "ifc.set kann nicht geschrieben werden: nicht gesichert",
    "ifc.set no se puede escribir: el Setup no se almacena",
    ("ifc.set ne peut pas \x88tre \x82" "crit: le Setup n'est pas sauv\x82"), // split: 'c' would extend the escape
};

// A settings file must be a plain file that someone may write to: a write-protected
// one counts as one that cannot be opened for update, even for a user (root) whom
// the protection does not stop.
bool writable_plain_file(const struct stat& info) {
    return S_ISREG(info.st_mode) && (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

bool values_in_range(const unsigned char* bytes) {
    return bytes[offset_language] <= highest_language && bytes[offset_units] <= highest_unit_system &&
           bytes[offset_device] <= highest_output_device;
}

// The error box sounds the bell itself.
void tell_not_saved() { PD_MESSAGE(settings_not_saved); }

} // namespace

void DO_FUNC_SAVE() {
    struct stat info {};
    if (stat(SETTINGS_FILE, &info) == 0 && !writable_plain_file(info)) {
        tell_not_saved();
        return;
    }
    std::array<unsigned char, settings_bytes> bytes{};
    bytes[offset_language] = static_cast<unsigned char>(setup);
    bytes[offset_units] = static_cast<unsigned char>(unit_system);
    bytes[offset_device] = static_cast<unsigned char>(output_device);
    // The characters of the name and a zero after a shorter one; the rest stays zero.
    const std::size_t name_length = strnlen(output_file_name, name_bytes);
    std::memcpy(bytes.data() + offset_name, output_file_name, name_length);

    std::FILE* file = std::fopen(SETTINGS_FILE, "w+b");
    if (file == nullptr) {
        tell_not_saved();
        return;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed)
        tell_not_saved();
}

void DO_FUNC_LOAD() {
    struct stat info {};
    if (stat(SETTINGS_FILE, &info) != 0 || !writable_plain_file(info))
        return;
    std::FILE* file = std::fopen(SETTINGS_FILE, "r+b");
    if (file == nullptr)
        return;
    std::array<unsigned char, settings_bytes> bytes{};
    const std::size_t length = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);

    if (length < settings_bytes_used || !values_in_range(bytes.data())) {
        PD_MESSAGE(settings_damaged);
        return;
    }
    setup = bytes[offset_language];
    unit_system = bytes[offset_units];
    output_device = bytes[offset_device];
    std::memcpy(output_file_name, bytes.data() + offset_name, name_bytes); // byte 12 stays the terminator

    switch_language = 1;
    QUEUE_KEYS(load_restart_keys.data(), load_restart_keys.size());
}
