/*
 * Runs one complete download over USB: find the device, switch it to DFU mode if needed, send the
 * image. dfu_run drives a Run object, which owns the libusb context, the list of found interfaces
 * and the open handle, and releases them on whichever path returns. A scan turns USB descriptors
 * into list entries, choose opens the sole entry, and a detach throws the list away and scans
 * again, because the device comes back as a new one. Results are 0 or an error code, with libusb's
 * not-found code passed on unchanged.
 */
#include "update/dfu.h"

#include <libusb-1.0/libusb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr uint8_t DfuClass = 0xFE;
constexpr uint8_t DfuSubclass = 1;
constexpr uint8_t FunctionalDescriptor = 0x21;
constexpr int NameSize = 255;
constexpr uint16_t DfuseVersion = 0x011A;

// The configuration's alternate settings of class DFU, in order.
std::vector<const libusb_interface_descriptor*> dfuSettings(const libusb_config_descriptor& config)
{
    // The pointers lead into config, so they are valid only until the caller frees that
    // descriptor.
    std::vector<const libusb_interface_descriptor*> settings;
    for (int i = 0; i < config.bNumInterfaces; i++)
        for (int a = 0; a < config.interface[i].num_altsetting; a++) {
            const libusb_interface_descriptor& setting = config.interface[i].altsetting[a];
            if (setting.bInterfaceClass == DfuClass && setting.bInterfaceSubClass == DfuSubclass)
                settings.push_back(&setting);
        }
    return settings;
}

bool isReaderDfuId(uint16_t vendor, uint16_t product)
{
    return std::any_of(std::begin(dfu::ReaderDfuIds), std::end(dfu::ReaderDfuIds),
                       [&](const dfu::UsbIds& ids) { return ids.vendor == vendor && ids.product == product; });
}

// Before a detach every interface must carry the caller's ids; after it only readers in DFU mode count, so a
// foreign DFU device on the bus is neither chosen nor opened.
bool matches(const dfu_match& match, uint16_t vendor, uint16_t product, bool dfuMode)
{
    if (match.after_detach)
        return dfuMode && isReaderDfuId(vendor, product);
    return vendor == match.vendor && product == match.product;
}

// Protocol 2 is the DFU class's own code for DFU mode; the further tests admit devices that report
// something else. Version 0x011A with protocol 0 counts as DFU mode, while version 0x0110 with
// protocol 0 does so only for vendor 0x0B0E with a single interface.
bool isDfuMode(const libusb_device_descriptor& desc, const libusb_config_descriptor& config,
               const libusb_interface_descriptor& setting, uint16_t version)
{
    const uint8_t protocol = setting.bInterfaceProtocol;
    if (protocol == 2)
        return true;
    if (version == DfuseVersion && protocol == 0)
        return true;
    if (desc.idVendor == 0x1FC9 && desc.idProduct == 0x000C && protocol == 1)
        return true;
    return desc.idVendor == 0x0B0E && protocol == 0 && config.bNumInterfaces == 1;
}

// Bytes past length read as 0, so a short descriptor yields zero fields. The 16-bit fields are
// little-endian: 00 04 at offsets 5 and 6 gives a transfer size of 1024.
dfu_functional_descriptor parseFunctional(const unsigned char* bytes, int length)
{
    dfu_functional_descriptor fd;
    const auto byteAt = [&](int i) { return i < length ? bytes[i] : uint8_t(0); };
    fd.bLength = byteAt(0);
    fd.bDescriptorType = byteAt(1);
    fd.bmAttributes = byteAt(2);
    fd.wDetachTimeOut = uint16_t(byteAt(3) | byteAt(4) << 8);
    fd.wTransferSize = uint16_t(byteAt(5) | byteAt(6) << 8);
    fd.bcdDFUVersion = uint16_t(byteAt(7) | byteAt(8) << 8);
    return fd;
}

// Uses malloc because dfu_free_scan releases the names with free. Gives null when memory runs out.
char* copyText(const char* text)
{
    const size_t size = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(std::malloc(size));
    if (copy)
        std::memcpy(copy, text, size);
    return copy;
}

// Both buffers must hold NameSize bytes. Each ends up with a terminated text, whatever the device
// answers, so the caller has no failure to check.
void readStrings(libusb_device_handle* handle, const libusb_device_descriptor& desc, uint8_t nameIndex, uint16_t quirks,
                 char* altName, char* serial, const dfu_options& options)
{
    if (nameIndex == 0 || dfu_read_string_ascii(handle, nameIndex, altName, NameSize, options) <= 0)
        std::strcpy(altName, "UNKNOWN");
    int serialLength = -1;
    if (desc.iSerialNumber != 0) {
        if (quirks & dfu::QuirkUtf8Serial) {
            // Asking for at most 253 bytes leaves room in the 255-byte buffer for the terminator,
            // since the raw read does not add one.
            serialLength = dfu_read_string_raw(handle, desc.iSerialNumber, reinterpret_cast<unsigned char*>(serial),
                                               NameSize - 2, options);
            if (serialLength >= 0)
                serial[serialLength] = '\0';
        } else {
            serialLength = dfu_read_string_ascii(handle, desc.iSerialNumber, serial, NameSize, options);
        }
    }
    // Covers a device without a serial index, a failed read and an empty string alike.
    if (serialLength <= 0 || serial[0] == '\0')
        std::strcpy(serial, "UNKNOWN");
}

// Puts one entry per matching alternate setting at the front of the list. Entries added before a
// failure stay there, and the owner of the list must free them.
int scanConfiguration(libusb_device* dev, const libusb_device_descriptor& desc, const libusb_config_descriptor& config,
                      const dfu_match& match, dfu_alt_setting** list, const dfu_options& options)
{
    unsigned char fdBytes[9] = {};
    // The functional descriptor may follow the configuration or one of its interfaces. The first
    // one found is applied to all DFU settings of this configuration.
    int fdLength =
        dfu_find_descriptor(config.extra, config.extra_length, FunctionalDescriptor, fdBytes, sizeof fdBytes, options);
    const std::vector<const libusb_interface_descriptor*> settings = dfuSettings(config);
    for (size_t i = 0; i < settings.size() && fdLength < 0; i++)
        fdLength = dfu_find_descriptor(settings[i]->extra, settings[i]->extra_length, FunctionalDescriptor, fdBytes,
                                       sizeof fdBytes, options);
    if (settings.empty())
        return 0;

    if (fdLength < 0) {
        libusb_device_handle* handle = nullptr;
        int result = libusb_open(dev, &handle);
        if (result == 0) {
            // Neither place had it, so the device is asked directly. wValue holds the descriptor
            // type in the high byte and index 0 in the low byte: 0x21 << 8 is 0x2100.
            result = libusb_control_transfer(handle, LIBUSB_ENDPOINT_IN, LIBUSB_REQUEST_GET_DESCRIPTOR,
                                             FunctionalDescriptor << 8, 0, fdBytes, sizeof fdBytes,
                                             dfu::DescriptorTimeoutMs);
            libusb_close(handle);
        }
        if (result < 0) {
            dfu_error(options, "Device has DFU interface, but has no DFU functional descriptor");
            std::memset(fdBytes, 0, sizeof fdBytes);
            fdBytes[0] = 7;
            fdLength = 7;
        } else {
            fdLength = result;
        }
    }

    dfu_functional_descriptor fd = parseFunctional(fdBytes, fdLength);
    // The 7-byte form has no version field, so 1.0 is filled in and its transfer size kept. Any
    // other length up to 8 is incomplete, and there the transfer size is dropped as well.
    if (fd.bLength == 7) {
        fd.bcdDFUVersion = 0x0100;
    } else if (fd.bLength <= 8) {
        fd.bcdDFUVersion = 0x0100;
        fd.wTransferSize = 0;
    }

    const uint16_t quirks = dfu_device_quirks(desc.idVendor, desc.idProduct, desc.bcdDevice);
    for (const libusb_interface_descriptor* dfuSetting : settings) {
        const libusb_interface_descriptor& setting = *dfuSetting;
        // The mode is judged by the version before QuirkForceDfu11 applies; that quirk changes
        // only the entry's copy further down.
        const bool dfuMode = isDfuMode(desc, config, setting, fd.bcdDFUVersion);
        if (!matches(match, desc.idVendor, desc.idProduct, dfuMode))
            continue;

        char altName[NameSize] = "UNKNOWN";
        char serial[NameSize] = "UNKNOWN";
        // An interface whose strings cannot be read stays in the list, so that the choice reports why the
        // device cannot be opened (on Linux usually LIBUSB_ERROR_ACCESS, a permission matter).
        libusb_device_handle* handle = nullptr;
        const int opened = libusb_open(dev, &handle);
        if (opened != 0) {
            dfu_error(options, "Cannot open DFU device %04x:%04x found on devnum %i (%s)", desc.idVendor,
                      desc.idProduct, libusb_get_device_address(dev), libusb_error_name(opened));
        } else {
            readStrings(handle, desc, setting.iInterface, quirks, altName, serial, options);
            libusb_close(handle);
        }

        auto* entry = new (std::nothrow) dfu_alt_setting;
        char* nameCopy = entry ? copyText(altName) : nullptr;
        char* serialCopy = nameCopy ? copyText(serial) : nullptr;
        // Each allocation is tried only if the one before it worked, so this one test covers all
        // three. Both free and delete accept the null pointers left by a failure.
        if (!serialCopy) {
            dfu_error(options, "Out of memory");
            std::free(nameCopy);
            delete entry;
            return dfu::EX_SOFTWARE;
        }
        entry->func_dfu = fd;
        if (quirks & dfu::QuirkForceDfu11)
            entry->func_dfu.bcdDFUVersion = 0x0110;
        entry->quirks = quirks;
        entry->busnum = libusb_get_bus_number(dev);
        entry->devnum = libusb_get_device_address(dev);
        entry->vendor = desc.idVendor;
        entry->product = desc.idProduct;
        entry->bcdDevice = desc.bcdDevice;
        entry->cfg = config.bConfigurationValue;
        entry->intf = setting.bInterfaceNumber;
        entry->altsetting = setting.bAlternateSetting;
        entry->dfu_mode = dfuMode;
        entry->bMaxPacketSize0 = desc.bMaxPacketSize0;
        entry->alt_name = nameCopy;
        entry->serial_name = serialCopy;
        // The entry takes its own reference, which keeps the device valid after dfu_scan_bus has
        // freed the device list.
        entry->dev = libusb_ref_device(dev);
        entry->next = *list;
        *list = entry;
    }
    return 0;
}

// Reads string 0 for the language ids, then the wanted string in the first language listed. reply
// must hold 255 bytes. A success returns the length with the two header bytes included, so it is
// at least 2 and never more than was received.
int readStringDescriptor(libusb_device_handle* handle, uint8_t index, unsigned char* reply, const dfu_options& options)
{
    unsigned char langids[255];
    int result = libusb_control_transfer(handle, LIBUSB_ENDPOINT_IN, LIBUSB_REQUEST_GET_DESCRIPTOR,
                                         LIBUSB_DT_STRING << 8, 0, langids, sizeof langids, dfu::DescriptorTimeoutMs);
    if (result < 0) {
        dfu_error(options, "Failed to retrieve language identifiers");
        return result;
    }
    // Two header bytes and one 16-bit language id make 4 the smallest usable reply.
    if (result < 4 || langids[0] < 4 || langids[1] != LIBUSB_DT_STRING) {
        dfu_error(options, "Broken LANGID string descriptor");
        return -1;
    }
    // Low byte first: 09 04 gives 0x0409.
    const uint16_t langid = uint16_t(langids[2] | langids[3] << 8);
    result =
        libusb_control_transfer(handle, LIBUSB_ENDPOINT_IN, LIBUSB_REQUEST_GET_DESCRIPTOR,
                                uint16_t(LIBUSB_DT_STRING << 8 | index), langid, reply, 255, dfu::DescriptorTimeoutMs);
    if (result < 0) {
        dfu_error(options, "Failed to retrieve string descriptor %d", index);
        return result;
    }
    if (result < 2 || reply[0] < 2) {
        dfu_error(options, "String descriptor %d too short", index);
        return -1;
    }
    if (reply[1] != LIBUSB_DT_STRING) {
        dfu_error(options, "Malformed string descriptor %d, type = 0x%02x", index, reply[1]);
        return -1;
    }
    // If the header claims 18 bytes but 10 arrived, the length becomes 10, so that readers stop
    // before the part of reply that was not filled.
    if (result < reply[0]) {
        dfu_error(options, "Patching string descriptor %d length (was %d, received %d)", index, reply[0], result);
        reply[0] = uint8_t(result);
    }
    return reply[0];
}

// Owns everything one run acquires. It keeps a reference to the options, which must therefore
// outlive it, and it cannot be copied, since two owners would release the same handle and list.
struct Run
{
    libusb_context* ctx = nullptr;
    dfu_alt_setting* list = nullptr;
    const dfu_options& options;

    explicit Run(const dfu_options& options) : options(options) {}
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;
    ~Run()
    {
        // The order matters: the handle lives in the list's first entry, so it is closed before
        // the list is freed, and both must be gone before the context they came from is ended.
        closeHandle();
        dfu_free_scan(list);
        if (ctx)
            libusb_exit(ctx);
    }

    void closeHandle()
    {
        // Looking at the first entry is enough, because choose opens a handle only when the list
        // has a single entry. Clearing the pointer makes a second call harmless.
        if (list && list->dev_handle) {
            libusb_close(list->dev_handle);
            list->dev_handle = nullptr;
        }
    }

    // Any open handle must be closed before this, because freeing the old list would lose it. If
    // the scan fails, the entries found so far still belong to this object.
    int scan(const dfu_match& match)
    {
        dfu_free_scan(list);
        list = nullptr;
        return dfu_scan_bus(ctx, match, &list, options);
    }

    // Exactly one interface, opened; else the run's result.
    int choose(const char* noneMessage)
    {
        if (!list) {
            dfu_error(options, "%s", noneMessage);
            return dfu::EX_IOERR;
        }
        if (list->next) {
            dfu_error(options, "More than one DFU capable USB device found! Try `--list' and specify the serial "
                               "number or disconnect all but one device");
            return dfu::EX_IOERR;
        }
        const int result = libusb_open(list->dev, &list->dev_handle);
        if (result != 0) {
            // Leaves no handle for closeHandle to close after a failed open.
            list->dev_handle = nullptr;
            dfu_error(options, "Cannot open device: %s", libusb_error_name(result));
            return dfu::EX_IOERR;
        }
        return 0;
    }

    int detachToDfuMode(dfu_match& match);
    int download(unsigned int mode, const unsigned char* data, unsigned int length);
};

// Returns 0 with list holding one opened entry, either the one it started with or the one found by
// the new scan. The interface is released again on every path, because download claims it itself.
int Run::detachToDfuMode(dfu_match& match)
{
    dfu_alt_setting* dif = list;
    int result = libusb_claim_interface(dif->dev_handle, dif->intf);
    if (result < 0) {
        dfu_error(options, "Cannot claim interface %d: %s", dif->intf, libusb_error_name(result));
        return dfu::EX_IOERR;
    }
    result = libusb_set_interface_alt_setting(dif->dev_handle, dif->intf, 0);
    if (result < 0) {
        dfu_error(options, "Cannot set alternate interface zero: %s", libusb_error_name(result));
        libusb_release_interface(dif->dev_handle, dif->intf);
        return dfu::EX_IOERR;
    }
    if (dfu_cancelled(options)) {
        libusb_release_interface(dif->dev_handle, dif->intf);
        return dfu::EX_IOERR;
    }
    dfu_status_reply status;
    result = dfu_req_getstatus(dif, &status);
    // A stall means that the device does not answer this request in its present mode. It is taken
    // as run-time idle with no wait, so the detach below still goes ahead.
    if (result == LIBUSB_ERROR_PIPE) {
        status = dfu_status_reply{dfu::StatusOK, 0, dfu::appIDLE, 0};
    } else if (result < 0) {
        dfu_error(options, "error get_status: %s", libusb_error_name(result));
        libusb_release_interface(dif->dev_handle, dif->intf);
        return dfu::EX_IOERR;
    }
    dfu_sleep(options, status.bwPollTimeout);

    // Outside the two run-time states no detach is needed. An error state is cleared, and the run
    // goes on with the entry and handle it already has.
    if (status.bState != dfu::appIDLE && status.bState != dfu::appDETACH) {
        if (status.bState == dfu::dfuERROR && dfu_req_clrstatus(dif) < 0) {
            dfu_error(options, "error clear_status");
            libusb_release_interface(dif->dev_handle, dif->intf);
            return dfu::EX_IOERR;
        }
        const char* name = dfu_state_name(status.bState);
        dfu_error(options, "WARNING: Device already in DFU mode? (bState=%d %s)", status.bState, name ? name : "");
        libusb_release_interface(dif->dev_handle, dif->intf);
        return 0;
    }

    if (dfu_cancelled(options)) {
        libusb_release_interface(dif->dev_handle, dif->intf);
        return dfu::EX_IOERR;
    }
    // A failed detach is only reported; the scan that follows decides whether the device has
    // changed mode.
    if (dfu_req_detach(dif, dfu::DetachTimeoutValue) < 0)
        dfu_error(options, "error detaching");
    // Bit 0x08 is DFU's will-detach flag: such a device leaves the bus by itself, while the others
    // need a reset from the host.
    if (!(dif->func_dfu.bmAttributes & 0x08)) {
        result = libusb_reset_device(dif->dev_handle);
        // Not found means that the device has already re-enumerated and this handle is stale,
        // which is the aim here and not a failure.
        if (result < 0 && result != LIBUSB_ERROR_NOT_FOUND) {
            dfu_error(options, "error resetting after detach: %s", libusb_error_name(result));
            libusb_release_interface(dif->dev_handle, dif->intf);
            return dfu::EX_IOERR;
        }
    }
    // Release, close and free must run in this order, as each step needs what the next one
    // destroys. dif points into the list and must not be used after the free.
    libusb_release_interface(dif->dev_handle, dif->intf);
    closeHandle();
    dfu_free_scan(list);
    list = nullptr;
    if (dfu_cancelled(options))
        return dfu::EX_IOERR;
    // Gives the device time to come back on the bus before the scan looks for it.
    dfu_sleep(options, dfu::DetachDelayMs);
    if (dfu_cancelled(options))
        return dfu::EX_IOERR;

    // From here on matches accepts only entries in DFU mode, which is why dfu_run does not test
    // the mode again after a detach. The flag is set in the caller's match.
    match.after_detach = true;
    result = scan(match);
    if (result != 0)
        return result;
    return choose("Lost device after RESET?");
}

// Expects list to hold the one opened entry. Claiming and selecting the alternate setting come
// first, and the device is brought to idle before any data is sent.
int Run::download(unsigned int mode, const unsigned char* data, unsigned int length)
{
    dfu_alt_setting* dif = list;
    int result = libusb_claim_interface(dif->dev_handle, dif->intf);
    if (result < 0) {
        dfu_error(options, "Cannot claim interface - %s", libusb_error_name(result));
        return dfu::EX_IOERR;
    }
    // Released on every path below, so that a failed run leaves no claimed interface behind.
    struct Claim
    {
        dfu_alt_setting* dif;
        ~Claim() { libusb_release_interface(dif->dev_handle, dif->intf); }
    } claim{dif};

    result = libusb_set_interface_alt_setting(dif->dev_handle, dif->intf, dif->altsetting);
    if (result < 0) {
        dfu_error(options, "Cannot set alternate interface: %s", libusb_error_name(result));
        return dfu::EX_IOERR;
    }
    result = dfu_make_idle(dif, options);
    if (result != 0)
        return result;

    // This is the entry's stored version, so a device under QuirkForceDfu11 carries 0x0110 here
    // and takes the plain DFU path.
    const bool dfuse = dif->func_dfu.bcdDFUVersion == DfuseVersion;
    unsigned int transferSize = dif->func_dfu.wTransferSize;
    // Zero has to be caught before the std::max below, which would otherwise turn it into the
    // packet size.
    if (transferSize == 0) {
        dfu_error(options, "Transfer size must be specified");
        return dfu::EX_USAGE;
    }
    // The size is at least one control packet: a reported 32 with a 64-byte packet becomes 64.
    transferSize = std::max<unsigned int>(transferSize, dif->bMaxPacketSize0);

    if (mode != 5) {
        dfu_error(options, "Unsupported mode: %u", mode);
        return dfu::EX_SOFTWARE;
    }
    if (dfuse)
        return dfuse_download_image(list, transferSize, data, length, options);

    result = dfu_download_image(dif, transferSize, data, length, options);
    // The reset at the end of manifestation gives this code when the device has left the bus. It
    // is returned as it is, because no device is left to detach or reset.
    if (result == LIBUSB_ERROR_NOT_FOUND)
        return result;
    if (result > 0)
        return result;
    // Positive values above are already run results; the remaining negative ones are libusb errors
    // or a bad block status, and become a single I/O error.
    if (result < 0)
        return dfu::EX_IOERR;

    if (dfu_cancelled(options))
        return dfu::EX_IOERR;
    // A refused detach does not fail the run, because the image has been sent by now and the reset
    // follows in any case.
    if (dfu_req_detach(dif, dfu::DetachTimeoutValue) < 0)
        dfu_error(options, "can't detach");
    result = libusb_reset_device(dif->dev_handle);
    if (result == 0 || result == LIBUSB_ERROR_NOT_FOUND)
        return result;
    dfu_error(options, "error resetting after download: %s", libusb_error_name(result));
    return dfu::EX_IOERR;
}

} // namespace

// Walks a chain of descriptors by their length bytes and copies the first one of the wanted type.
// Returns the number of bytes copied, or -1 if there is none or the list is null.
int dfu_find_descriptor(const unsigned char* desc_list, int list_len, uint8_t desc_type, unsigned char* buffer,
                        int buffer_size, const dfu_options& options)
{
    int pos = 0;
    // Both the length and the type byte must lie inside the list before they are read.
    while (desc_list && pos + 2 <= list_len) {
        const int length = desc_list[pos];
        // A zero length would keep pos in place and loop forever.
        if (length == 0) {
            dfu_error(options, "Invalid descriptor list");
            return -1;
        }
        if (desc_list[pos + 1] == desc_type) {
            // The length byte comes from the device, so the copy is also bounded by what is left
            // of the list, by the caller's buffer and by 9. With a length of 9 and 7 bytes left, 7
            // are copied.
            const int copy = std::min({length, list_len - pos, buffer_size, 9});
            std::memcpy(buffer, desc_list + pos, size_t(copy));
            return copy;
        }
        pos += length;
    }
    return -1;
}

// Copies the string's bytes without the two-byte header and adds no terminator. The count returned
// can be 0 for an empty string.
int dfu_read_string_raw(libusb_device_handle* handle, uint8_t index, unsigned char* buffer, int size,
                        const dfu_options& options)
{
    unsigned char reply[255];
    const int length = readStringDescriptor(handle, index, reply, options);
    if (length < 0)
        return length;
    const int count = std::min(length - 2, size);
    std::memcpy(buffer, reply + 2, size_t(std::max(count, 0)));
    return count;
}

int dfu_read_string_ascii(libusb_device_handle* handle, uint8_t index, char* buffer, int size,
                          const dfu_options& options)
{
    if (size < 1)
        return -1;
    unsigned char reply[255];
    const int length = readStringDescriptor(handle, index, reply, options);
    if (length < 0)
        return length;
    int count = 0;
    // Characters are UTF-16LE pairs starting after the header. 41 00 becomes 'A', while E9 00 and
    // anything with a non-zero high byte become '?'. The size - 1 limit keeps room for the
    // terminator.
    for (int i = 2; i + 1 < length && count < size - 1; i += 2)
        buffer[count++] = reply[i + 1] == 0 && reply[i] < 0x80 ? char(reply[i]) : '?';
    buffer[count] = '\0';
    return count;
}

int dfu_scan_bus(libusb_context* ctx, const dfu_match& match, dfu_alt_setting** list, const dfu_options& options)
{
    libusb_device** devices = nullptr;
    const ssize_t count = libusb_get_device_list(ctx, &devices);
    // A failed listing counts as an empty bus, so the caller sees an empty list and reports that
    // no device was found.
    if (count < 0)
        return 0;
    int result = 0;
    for (ssize_t i = 0; i < count && result == 0; i++) {
        libusb_device* dev = devices[i];
        libusb_device_descriptor desc;
        if (libusb_get_device_descriptor(dev, &desc) != 0)
            continue;
        // The mode is not known until the configuration is read, so a device is skipped only if it
        // would match in neither mode. This spares unrelated devices the descriptor reads below.
        if (!matches(match, desc.idVendor, desc.idProduct, true) &&
            !matches(match, desc.idVendor, desc.idProduct, false))
            continue;
        for (uint8_t c = 0; c < desc.bNumConfigurations && result == 0; c++) {
            libusb_config_descriptor* config = nullptr;
            if (libusb_get_config_descriptor(dev, c, &config) != 0)
                break;
            // Entries hold copies of the descriptor values and no pointers into config, so it can
            // be freed straight after this call.
            result = scanConfiguration(dev, desc, *config, match, list, options);
            libusb_free_config_descriptor(config);
        }
    }
    // The 1 also drops the list's reference to each device; those kept in entries live on through
    // their own.
    libusb_free_device_list(devices, 1);
    return result;
}

// The cancel flag is read between steps, so a request already under way finishes or times out
// first.
int dfu_run(unsigned int mode, int vendorId, int productId, const unsigned char* data, unsigned int length,
            const dfu_options& options)
{
    if (dfu_cancelled(options))
        return dfu::EX_IOERR;
    Run run(options);
    int result = libusb_init(&run.ctx);
    if (result < 0) {
        // Keeps the destructor from calling libusb_exit on a context that was not set up.
        run.ctx = nullptr;
        dfu_error(options, "unable to initialize libusb: %s", libusb_error_name(result));
        return dfu::EX_IOERR;
    }
    dfu_match match{vendorId, productId, false};
    result = run.scan(match);
    if (result != 0)
        return result;
    result = run.choose("No DFU capable USB device available");
    if (result != 0)
        return result;
    if (dfu_cancelled(options))
        return dfu::EX_IOERR;
    // choose has succeeded, so list is not null here. A device already in DFU mode goes straight
    // to the download.
    if (!run.list->dfu_mode) {
        result = run.detachToDfuMode(match);
        if (result != 0)
            return result;
    }
    return run.download(mode, data, length);
}
