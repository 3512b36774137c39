/*
 * Turns the layout text that a DfuSe device gives as its interface name into a linked list of
 * memory segments. The parser reads the name first, then block by block an address and its
 * comma-separated entries, appending one segment per entry. The download entry point runs it over
 * each alternate setting, stores the list there and, for settings with the layout quirk, corrects
 * one chip's wrong sizes. It then ends in a usage error.
 */
#include "update/dfu.h"

#include <cctype>
#include <cstring>
#include <new>
#include <string>

namespace {

// On success p stands behind the last digit. On failure value is untouched, though blanks may have
// been skipped, so callers try it on a position they can drop.
bool readUnsigned(const char*& p, uint32_t& value)
{
    while (*p == ' ' || *p == '\t')
        p++;
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return false;
    value = 0;
    while (std::isdigit(static_cast<unsigned char>(*p)))
        value = value * 10 + uint32_t(*p++ - '0');
    return true;
}

// "/0x<hex>/": the address of the next block. A block address not closed by "/" ends the layout.
bool readBlockAddress(const char*& p, uint32_t& address)
{
    // The comparison comes first: p[3] is read only once three characters have matched, so a short
    // string is not read past its end.
    if (std::strncmp(p, "/0x", 3) != 0 || !std::isxdigit(static_cast<unsigned char>(p[3])))
        return false;
    const char* q = p + 3;
    address = 0;
    while (std::isxdigit(static_cast<unsigned char>(*q))) {
        const char c = char(std::tolower(static_cast<unsigned char>(*q++)));
        // Digits sort before letters in ASCII, so one comparison separates them: 'b' gives 98 - 97
        // + 10 = 11.
        address = address * 16 + uint32_t(c <= '9' ? c - '0' : c - 'a' + 10);
    }
    if (*q != '/')
        return false;
    // The caller's position moves only on success.
    p = q + 1;
    return true;
}

bool isTypeLetter(char c)
{
    return c >= 'a' && c <= 'g';
}

} // namespace

// Both bounds are inclusive, and the first match in list order wins.
dfuse_segment* dfuse_segment_at(dfuse_segment* list, uint32_t address)
{
    for (dfuse_segment* segment = list; segment; segment = segment->next)
        if (segment->start <= address && segment->end >= address)
            return segment;
    return nullptr;
}

// The caller owns the returned list and frees it with dfu_free_segments. Null means an unreadable
// name, no valid segment or no memory; out_of_memory tells the last case apart. For example
// "@Flash/0x08000000/04*016Kg" gives one segment from 0x08000000 to 0x0800FFFF with a page size of
// 16384 and memtype 7.
dfuse_segment* dfuse_parse_layout(const char* layout, const dfu_options& options, bool* out_of_memory)
{
    if (out_of_memory)
        *out_of_memory = false;
    const char* p = layout ? layout : "";
    const char* nameEnd = *p == '@' ? std::strchr(p + 1, '/') : nullptr;
    if (*p != '@' || p[1] == '/' || p[1] == '\0') {
        dfu_error(options, "Could not read name, sscanf returned %d", 0);
        return nullptr;
    }
    const std::string name = nameEnd ? std::string(p + 1, nameEnd) : std::string(p + 1);
    dfu_info(options, "DfuSe interface name: \"%s\"", name.c_str());
    const bool deviceFeature = name == "Device Feature";
    p = nameEnd ? nameEnd : p + std::strlen(p);

    dfuse_segment* head = nullptr;
    // Points at the link to fill next, so segments keep the text's order and the first needs no
    // special case.
    dfuse_segment** tail = &head;
    int segmentNumber = 0;
    uint32_t address = 0;
    while (readBlockAddress(p, address)) {
        for (;;) {
            uint32_t count = 0, size = 0;
            // Parsing runs on a copy: p moves on only once count, size and multiplier have been
            // read.
            const char* q = p;
            if (!readUnsigned(q, count) || *q != '*')
                break;
            q++;
            if (!readUnsigned(q, size) || *q == '\0')
                break;
            const char multiplier = *q++;
            const char* typeStart = q;
            // The type text runs up to the separator, where p then stands: a comma continues this
            // block, a slash may open the next address.
            while (*q && *q != ',' && *q != '/')
                q++;
            const std::string typeText(typeStart, q);
            p = q;
            segmentNumber++;

            char type = 0;
            if (!typeText.empty()) {
                if (typeText.size() != 1) {
                    dfu_error(options, "Parsing type identifier '%s' failed for segment %i", typeText.c_str(),
                              segmentNumber);
                    break;
                }
                type = typeText[0];
            }
            if (deviceFeature)
                type = 'e';

            if (multiplier == 'K') {
                size *= 1024;
            } else if (multiplier == 'M') {
                size *= 1024 * 1024;
            } else if (multiplier != 'B') {
                // An entry such as "01*016e" has its type where the multiplier belongs: it becomes
                // 16 bytes of type 'e'.
                if (isTypeLetter(multiplier) && !type) {
                    dfu_error(options, "Non-valid multiplier '%c', interpreted as type identifier instead", multiplier);
                    type = multiplier;
                } else {
                    dfu_error(options, "Non-valid multiplier '%c', assuming bytes", multiplier);
                }
            }
            if (!type) {
                dfu_error(options, "No valid type for segment %d", segmentNumber);
                break;
            }

            auto* segment = new (std::nothrow) dfuse_segment;
            if (!segment) {
                dfu_error(options, "Cannot allocate memory of size %d bytes", int(sizeof(dfuse_segment)));
                dfu_free_segments(head);
                if (out_of_memory)
                    *out_of_memory = true;
                return nullptr;
            }
            segment->start = address;
            // The end is inclusive, hence the minus one; the next entry of the block starts right
            // behind it.
            segment->end = address + count * size - 1;
            segment->pagesize = size;
            // The low three bits number the letters: 'a' (0x61) gives 1, 'g' (0x67) gives 7.
            segment->memtype = uint32_t(type) & 7;
            *tail = segment;
            tail = &segment->next;
            address += count * size;

            if (*p != ',')
                break;
            p++;
        }
    }
    return head;
}

// Acts only on alternate setting 0 of this chip with a four-character serial such as "3CBJ", whose
// third character tells the flash size. 'B' means 128 pages of 1024 bytes, so a segment starting
// at 0x08000000 ends at 0x0801FFFF.
void dfuse_fix_gd32vf103_layout(dfu_alt_setting* dif, dfuse_segment* list, const dfu_options& options)
{
    const char* serial = dif->serial_name ? dif->serial_name : "";
    if (dif->vendor != 0x28E9 || dif->product != 0x0189 || dif->altsetting != 0 || std::strlen(serial) != 4 ||
        serial[0] != '3' || serial[3] != 'J')
        return;
    dfu_info(options, "Found GD32VF103, which reports a bad page size and count for its internal memory.");
    const uint32_t flash = 0x8000000;
    dfuse_segment* segment = dfuse_segment_at(list, flash);
    if (!segment) {
        dfu_error(options, "Could not fix GD32VF103 layout because there is no segment at 0x%08x", flash);
        return;
    }
    segment->pagesize = 1024;
    int count;
    switch (serial[2]) {
    case 'B':
        count = 128;
        break;
    case '8':
        count = 64;
        break;
    case '6':
        count = 32;
        break;
    case '4':
        count = 16;
        break;
    default:
        dfu_error(options, "Unknown flash size '%c' in part number; defaulting to 128KB.", serial[2]);
        count = 128;
        break;
    }
    segment->end = segment->start + uint32_t(count) * 1024 - 1;
    dfu_info(options, "Fixed layout based on part number: page size %d, count %d.", 1024, count);
}

int dfuse_download_image(dfu_alt_setting* list, unsigned int xfer_size, const unsigned char* data, unsigned int length,
                         const dfu_options& options)
{
    for (dfu_alt_setting* dif = list; dif; dif = dif->next) {
        bool outOfMemory = false;
        // The old list goes before the new one replaces it, so repeated calls do not pile up
        // lists. After a failed parse the setting holds null.
        dfu_free_segments(dif->mem_layout);
        dif->mem_layout = dfuse_parse_layout(dif->alt_name, options, &outOfMemory);
        if (outOfMemory)
            return dfu::EX_SOFTWARE;
        if (!dif->mem_layout) {
            dfu_error(options, "Failed to parse memory layout for alternate interface %i", dif->altsetting);
            return dfu::EX_IOERR;
        }
        if (dif->quirks & dfu::QuirkDfuseLayout)
            dfuse_fix_gd32vf103_layout(dif, dif->mem_layout, options);
    }
    // The system hands over a raw image without a DfuSe container or a target address: nothing is written.
    dfu_error(options, "Only DfuSe file version 1.1a is supported");
    dfu_error(options, "(for raw binary download, use the --dfuse-address option)");
    return dfu::EX_USAGE;
}
