// A USB bus of DFU 1.1 devices behind the libusb-1.0 calls. The state machine follows the DFU 1.1 class
// standard (states, status codes, bwPollTimeout) and knows nothing of the program's engine.
#include "fakeusb.h"

#include <libusb-1.0/libusb.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// The numbers are the bState values of the DFU standard. fillStatus and GETSTATE cast the enum
// straight into the reply, and the "state" key sets it by number, so reordering the list would
// change what goes over the bus.
enum DfuState
{
    appIDLE = 0,
    appDETACH = 1,
    dfuIDLE = 2,
    dfuDNLOAD_SYNC = 3,
    dfuDNBUSY = 4,
    dfuDNLOAD_IDLE = 5,
    dfuMANIFEST_SYNC = 6,
    dfuMANIFEST = 7,
    dfuMANIFEST_WAIT_RESET = 8,
    dfuUPLOAD_IDLE = 9,
    dfuERROR = 10,
};

// These go out as the first byte of a GETSTATUS reply, so they too must keep their standard
// values.
enum DfuStatus
{
    OK = 0,
    errWRITE = 3,
    errFIRMWARE = 10,
    errUNKNOWN = 14,
    errSTALLEDPKT = 15
};

enum Request
{
    DETACH = 0,
    DNLOAD = 1,
    UPLOAD = 2,
    GETSTATUS = 3,
    CLRSTATUS = 4,
    GETSTATE = 5,
    ABORT = 6
};

// Holds how one device looks and misbehaves, filled from "key=value" text by applyKey. In the
// fields that default to -1, a negative value means the feature is off or a fallback is used.
struct Config
{
    int vid = 0x16D0, pid = 0x123B, bcd = 0x0100;
    // When set, these replace vid and pid once a runtime device has come back in DFU mode. Left at
    // -1, the ids stay the same in both modes.
    int dfuVid = -1, dfuPid = -1;
    bool runtime = false;
    // transfer is the block size the device advertises, while buffer is what it really accepts,
    // falling back to transfer when negative. With transfer=1024 and buffer=512 a host that trusts
    // the descriptor gets its 1024-byte block stalled.
    int version = 0x0110, attrs = 0x05, transfer = 1024, buffer = -1, fdLen = 9, detachTimeout = 1000;
    // "intf" attaches the functional descriptor to each alternate setting and "config" to the
    // configuration. Both also leave it readable by a control request, which "none" refuses.
    std::string fdWhere = "intf";
    int maxPacket = 64;
    bool hasSerial = true;
    std::string serial = "FAKE0001";
    bool serialRaw = false;
    int alts = 1;
    std::vector<std::string> altNames;
    int protocol = -1;
    // busyRounds is how many times each block is answered with dfuDNBUSY before it is finished. A
    // negative count is not decremented, so the block never finishes. A non-zero erasePoll
    // replaces busyPoll for the first block.
    int statusPoll = 0, busyPoll = 0, busyRounds = 1, erasePoll = 0;
    int manifestPoll = 0, manifestRounds = 1;
    bool manifestError = false;
    int initialState = dfuIDLE, initialStatus = OK;
    bool stickyStatus = false, stuckError = false, shortStatus = false, stallStatus = false;
    // A request number to stall whatever the state. Requests are unsigned bytes, so -1 matches
    // none of them.
    int stallRequest = -1;
    // Both count blocks already taken, so they are zero-based: errWriteAfter=2 fails the third
    // block, and unplugAt=2 makes the device vanish when the third one arrives.
    int errWriteAfter = -1, unplugAt = -1;
    bool vanishOnReset = false;
    int openError = 0;
    double costMs = 0, packetMs = 0;
};

// strtol yields 0 for text that is not a number, and in base 16 it accepts an optional 0x prefix,
// so "16D0" and "0x16D0" are the same.
long hexOrDec(const std::string& v, int base)
{
    return std::strtol(v.c_str(), nullptr, base);
}

// Sets one field and returns false for a key it does not know. Ids, version and attrs are read as
// hexadecimal, other integers as decimal, and flags are on for the exact value "1". A later key
// overwrites an earlier one, which fakeusb_configure and reloaded descriptions depend on.
bool applyKey(Config& c, const std::string& key, const std::string& v)
{
    const auto dec = [&] { return int(hexOrDec(v, 10)); };
    const auto hex = [&] { return int(hexOrDec(v, 16)); };
    if (key == "vid")
        c.vid = hex();
    else if (key == "pid")
        c.pid = hex();
    else if (key == "bcd")
        c.bcd = hex();
    else if (key == "dfu_vid")
        c.dfuVid = hex();
    else if (key == "dfu_pid")
        c.dfuPid = hex();
    else if (key == "mode")
        c.runtime = v == "runtime";
    else if (key == "version")
        c.version = hex();
    else if (key == "attrs")
        c.attrs = hex();
    else if (key == "transfer")
        c.transfer = dec();
    else if (key == "buffer")
        c.buffer = dec();
    else if (key == "fd_len")
        c.fdLen = dec();
    else if (key == "detach_timeout")
        c.detachTimeout = dec();
    else if (key == "fd_where")
        c.fdWhere = v;
    else if (key == "maxpacket")
        c.maxPacket = dec();
    else if (key == "serial") {
        c.serial = v;
        c.hasSerial = true;
    } else if (key == "no_serial")
        c.hasSerial = v != "1";
    else if (key == "serial_raw")
        c.serialRaw = v == "1";
    else if (key == "alts")
        c.alts = dec();
    else if (key.rfind("alt", 0) == 0 && key.size() > 3 && isdigit(key[3])) {
        // "alt2" names alternate setting 2. The digit test above keeps other keys that start with
        // "alt" from being read as a setting number.
        const size_t i = size_t(std::atoi(key.c_str() + 3));
        if (i > 16)
            return false;
        // Growing the list fills the gap with empty names, which count as having no string: giving
        // just "alt2" leaves settings 0 and 1 unnamed.
        if (c.altNames.size() <= i)
            c.altNames.resize(i + 1);
        c.altNames[i] = v;
    } else if (key == "protocol")
        c.protocol = dec();
    else if (key == "status_poll")
        c.statusPoll = dec();
    else if (key == "busy_poll")
        c.busyPoll = dec();
    else if (key == "busy_rounds")
        c.busyRounds = dec();
    else if (key == "erase_poll")
        c.erasePoll = dec();
    else if (key == "manifest_poll")
        c.manifestPoll = dec();
    else if (key == "manifest_rounds")
        c.manifestRounds = dec();
    else if (key == "manifest_error")
        c.manifestError = v == "1";
    else if (key == "state")
        c.initialState = dec();
    else if (key == "status")
        c.initialStatus = dec();
    else if (key == "sticky_status")
        c.stickyStatus = v == "1";
    else if (key == "stuck_error")
        c.stuckError = v == "1";
    else if (key == "short_status")
        c.shortStatus = v == "1";
    else if (key == "stall")
        c.stallRequest = dec();
    else if (key == "stall_status")
        c.stallStatus = v == "1";
    else if (key == "err_write_after")
        c.errWriteAfter = dec();
    else if (key == "unplug_at")
        c.unplugAt = dec();
    else if (key == "vanish_on_reset")
        c.vanishOnReset = v == "1";
    else if (key == "open_error")
        c.openError = dec();
    else if (key == "cost_ms")
        c.costMs = std::atof(v.c_str());
    else if (key == "packet_ms")
        c.packetMs = std::atof(v.c_str());
    else
        return false;
    return true;
}

// One accepted DNLOAD, with its wValue as sent. The zero-length request that ends a download is
// stored too, with no bytes.
struct Block
{
    int number;
    std::vector<unsigned char> bytes;
};

// The lasting state of a device, shared by the bus nodes it appears under. Its log and counters
// therefore survive the switch from runtime to DFU mode, where the node itself is replaced.
struct Device
{
    int id = 0;
    // The description as given, in order, so that fakeusb_save_devices can write it out again.
    std::vector<std::pair<std::string, std::string>> keys;
    Config cfg;
    bool inDfuMode = false;
    bool present = true;
    int state = appIDLE;
    int status = OK;
    // May reach 65536 after block 65535, so it is masked to 16 bits wherever it is compared.
    int nextBlock = 0;
    // Counts data blocks over the whole life of the device. It does not go back to 0 with
    // nextBlock, so "first block" conditions match once per device, not once per download.
    int blocksTaken = 0;
    int busyLeft = 0;
    int manifestLeft = 0;
    // A time on the nowMs scale, meaningful while the state is dfuDNBUSY or dfuMANIFEST.
    long long busyUntil = 0;
    // A write failure waiting to be reported: DNLOAD stores it and the next GETSTATUS turns it
    // into dfuERROR.
    int pendingStatus = OK;
    std::vector<Block> blocks;
    int resets = 0;
    int detaches = 0;
};

struct Node;

} // namespace

// The libusb header declares this type and the two below as opaque, so they are defined here in
// the global namespace, outside the anonymous one, to be the same types.
struct libusb_context
{
    int magic;
};

// One appearance of a device on the bus. Re-enumeration makes a new node and leaves this one with
// onBus false, so old handles fail as they would after a real disconnect. refs includes one
// reference owned by the bus while onBus is true.
struct libusb_device
{
    int refs = 0;
    bool onBus = true;
    int address = 0;
    std::shared_ptr<Device> device;
    // Fixed when the node is created, so the node keeps its runtime or DFU identity even after the
    // device has changed mode.
    bool dfuView = false;
};

struct libusb_device_handle
{
    libusb_device* dev = nullptr;
    std::set<int> claimed;
};

namespace {

// All shared state, guarded by lock. The helpers taking a Bus& expect the caller to hold it
// already. The mutex is not recursive, so they must not call the exported functions that lock it.
struct Bus
{
    std::mutex lock;
    std::vector<std::shared_ptr<Device>> devices;
    // Unplugged nodes stay in the list, because callers may still hold raw pointers to them.
    // fakeusb_reset moves them to retiredNodes without freeing them.
    std::vector<std::unique_ptr<libusb_device>> nodes;
    std::set<libusb_device_handle*> handles;
    std::vector<std::unique_ptr<libusb_device>> retiredNodes;
    std::vector<libusb_device_handle*> retiredHandles;
    std::set<libusb_context*> contexts;
    std::vector<fakeusb_setup> setups;
    std::vector<std::string> violations;
    long long clockOffset = 0;
    int nextAddress = 2;
};

// Created on first use, so the constructor of childSetup can rely on it, and never deleted, so its
// destructor and libusb calls made late in process exit still find a live bus.
Bus& bus()
{
    static Bus* b = new Bus;
    return *b;
}

// Real monotonic time plus the offset added by fakeusb_advance_clock, which lets a test pass a
// poll timeout without sleeping.
long long nowMs(Bus& b)
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() + b.clockOffset;
}

// Notes a host mistake in the list and leaves the device alone. Whether the request also stalls is
// decided by the caller. Text beyond 255 characters is cut.
void violation(Bus& b, const Device& d, const char* fmt, ...)
{
    char text[256];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(text, sizeof text, fmt, ap);
    va_end(ap);
    b.violations.push_back("device " + std::to_string(d.id) + ": " + text);
}

// A device has at most one node on the bus, since each path that enumerates it again unplugs the
// old node first.
libusb_device* liveNode(Bus& b, const Device& d)
{
    for (auto& n : b.nodes)
        if (n->onBus && n->device.get() == &d)
            return n.get();
    return nullptr;
}

// Drops the reference owned by the bus along with the onBus flag. A second call finds no live node
// and changes nothing, so the count is not lowered twice.
void unplugNode(Bus& b, Device& d)
{
    if (libusb_device* n = liveNode(b, d)) {
        n->onBus = false;
        n->refs--;
    }
}

// Copies inDfuMode into the node, so the mode must be switched before this call. The list holds
// pointers, so growing it does not move nodes that callers already refer to.
void enumerate(Bus& b, const std::shared_ptr<Device>& d)
{
    auto n = std::make_unique<libusb_device>();
    n->refs = 1;
    n->address = b.nextAddress++;
    n->device = d;
    n->dfuView = d->inDfuMode;
    b.nodes.push_back(std::move(n));
}

// Changes the device but not its node, so it belongs between unplugNode and enumerate. It starts
// from a clean dfuIDLE and does not use the configured initial state.
void enterDfuMode(Device& d)
{
    d.inDfuMode = true;
    d.state = dfuIDLE;
    d.status = OK;
}

// The configured state and status apply to a device that starts in DFU mode; a runtime one starts
// in appIDLE. inDfuMode must be set beforehand.
void resetDfuState(Device& d)
{
    d.state = d.cfg.runtime && !d.inDfuMode ? appIDLE : d.cfg.initialState;
    d.status = d.cfg.runtime && !d.inDfuMode ? OK : d.cfg.initialStatus;
    d.nextBlock = 0;
}

// Splits "vid=16D0;mode=runtime;" at the semicolons and each item at its first '=', so a value may
// contain '=' but not ';'. Empty items, such as the one after a trailing semicolon, are skipped,
// and null counts as empty text. On a bad item it stops with false, and the items before it have
// already been applied.
bool parseDescription(const char* text, std::vector<std::pair<std::string, std::string>>& keys, Config& cfg)
{
    std::string s = text ? text : "";
    size_t pos = 0;
    while (pos <= s.size()) {
        size_t end = s.find(';', pos);
        if (end == std::string::npos)
            end = s.size();
        const std::string item = s.substr(pos, end - pos);
        pos = end + 1;
        if (item.empty())
            continue;
        const size_t eq = item.find('=');
        if (eq == std::string::npos)
            return false;
        const std::string key = item.substr(0, eq), value = item.substr(eq + 1);
        if (!applyKey(cfg, key, value))
            return false;
        keys.emplace_back(key, value);
    }
    return true;
}

// The id is the index in devices. Unplugging does not erase the entry, so ids stay valid until
// fakeusb_reset. A description that fails to parse adds nothing.
int addLocked(Bus& b, const char* description)
{
    auto d = std::make_shared<Device>();
    if (!parseDescription(description, d->keys, d->cfg))
        return -1;
    d->id = int(b.devices.size());
    d->inDfuMode = !d->cfg.runtime;
    resetDfuState(*d);
    b.devices.push_back(d);
    enumerate(b, d);
    return d->id;
}

Device* deviceById(Bus& b, int id)
{
    return id >= 0 && id < int(b.devices.size()) ? b.devices[size_t(id)].get() : nullptr;
}

// Goes by the node and not by the current mode of the device, so a stale runtime node still shows
// its runtime id.
int idVendor(const libusb_device* n)
{
    const Config& c = n->device->cfg;
    return n->dfuView && c.runtime && c.dfuVid >= 0 ? c.dfuVid : c.vid;
}

int idProduct(const libusb_device* n)
{
    const Config& c = n->device->cfg;
    return n->dfuView && c.runtime && c.dfuPid >= 0 ? c.dfuPid : c.pid;
}

// The 16-bit fields are little-endian: transfer 1024 is 0x0400 and goes out as 00 04. The size is
// clamped to 2..9 and written back to the first byte, so fd_len=7 gives a well-formed descriptor
// that ends before the version field.
std::vector<unsigned char> functionalDescriptor(const Config& c)
{
    std::vector<unsigned char> fd = {9,
                                     0x21,
                                     (unsigned char)c.attrs,
                                     (unsigned char)(c.detachTimeout & 0xFF),
                                     (unsigned char)(c.detachTimeout >> 8),
                                     (unsigned char)(c.transfer & 0xFF),
                                     (unsigned char)(c.transfer >> 8),
                                     (unsigned char)(c.version & 0xFF),
                                     (unsigned char)(c.version >> 8)};
    fd.resize(size_t(std::max(2, std::min(9, c.fdLen))));
    fd[0] = (unsigned char)fd.size();
    return fd;
}

// Protocol 1 is the runtime interface and 2 the DFU mode one, as the DFU standard assigns them,
// unless the configuration overrides it.
int interfaceProtocol(const libusb_device* n)
{
    const Config& c = n->device->cfg;
    if (c.protocol >= 0)
        return c.protocol;
    return n->dfuView ? 2 : 1;
}

// String indexes: 1 serial, 4 + n the name of alternate setting n.
std::string stringFor(const libusb_device* n, int index, bool& raw, bool& exists)
{
    const Config& c = n->device->cfg;
    raw = false;
    exists = true;
    if (index == 1 && c.hasSerial) {
        raw = c.serialRaw;
        return c.serial;
    }
    // Index 6 asks for the name of setting 2. An empty name counts as missing, the same test that
    // makes iInterface 0 in the configuration descriptor.
    if (index >= 4 && size_t(index - 4) < c.altNames.size() && !c.altNames[size_t(index - 4)].empty())
        return c.altNames[size_t(index - 4)];
    exists = false;
    return {};
}

// Turns UTF-8 into UTF-16 code units. The lead byte tells how many continuation bytes follow, each
// adding six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9. Malformed input is not rejected.
std::u16string utf16(const std::string& s)
{
    std::u16string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char ch = (unsigned char)s[i];
        char32_t cp;
        int extra;
        if (ch < 0x80) {
            cp = ch;
            extra = 0;
        } else if ((ch & 0xE0) == 0xC0) {
            cp = ch & 0x1F;
            extra = 1;
        } else if ((ch & 0xF0) == 0xE0) {
            cp = ch & 0x0F;
            extra = 2;
        } else {
            cp = ch & 0x07;
            extra = 3;
        }
        i++;
        // The bound on i ends a sequence that is cut off at the end of the string.
        for (int k = 0; k < extra && i < s.size(); k++, i++)
            cp = (cp << 6) | ((unsigned char)s[i] & 0x3F);
        // Code points above 0xFFFF need a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose
        // upper bits 0x3D give D83D and lower ten bits 0x200 give DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 + (cp >> 10)));
            out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(char16_t(cp));
        }
    }
    return out;
}

// Cuts the reply to what the host asked for, as a control transfer does. A descriptor's first byte
// still states its full length, so a host that read too little can tell.
int copyOut(const std::vector<unsigned char>& reply, unsigned char* data, uint16_t wLength)
{
    const size_t n = std::min(reply.size(), size_t(wLength));
    if (n && data)
        std::memcpy(data, reply.data(), n);
    return int(n);
}

// Serves GET_DESCRIPTOR addressed to the device, for strings and the DFU functional descriptor.
// Everything else is answered with a stall.
int standardRequest(libusb_device* n, uint8_t type, uint8_t request, uint16_t wValue, uint16_t wIndex,
                    unsigned char* data, uint16_t wLength)
{
    if (type != 0x80 || request != LIBUSB_REQUEST_GET_DESCRIPTOR)
        return LIBUSB_ERROR_PIPE;
    // The high byte of wValue is the descriptor type and the low byte its index, so 0x0301 asks
    // for string 1.
    const int descType = wValue >> 8, index = wValue & 0xFF;
    const Config& c = n->device->cfg;
    if (descType == 0x21) {
        if (c.fdWhere == "none")
            return LIBUSB_ERROR_PIPE;
        return copyOut(functionalDescriptor(c), data, wLength);
    }
    if (descType != LIBUSB_DT_STRING)
        return LIBUSB_ERROR_PIPE;
    std::vector<unsigned char> reply;
    // String 0 is the list of languages. It offers 0x0409, US English, though the language a host
    // then passes in wIndex is not checked.
    if (index == 0) {
        reply = {4, 3, 0x09, 0x04};
        return copyOut(reply, data, wLength);
    }
    bool raw, exists;
    const std::string text = stringFor(n, index, raw, exists);
    if (!exists)
        return LIBUSB_ERROR_PIPE;
    reply = {0, 3};
    // A raw serial goes out byte for byte, giving a string descriptor that is not UTF-16.
    if (raw) {
        reply.insert(reply.end(), text.begin(), text.end());
    } else {
        for (char16_t u : utf16(text)) {
            reply.push_back((unsigned char)(u & 0xFF));
            reply.push_back((unsigned char)(u >> 8));
        }
    }
    // The length must fit one byte. A text of 127 code units would need 256 bytes and is cut to
    // 255, which splits its last unit.
    if (reply.size() > 255)
        reply.resize(255);
    reply[0] = (unsigned char)reply.size();
    return copyOut(reply, data, wLength);
}

// Builds the reply from the current status and state, so callers finish their transitions first.
// The poll time is 24-bit little-endian: 300 ms goes out as 2C 01 00. short_status drops the last
// byte, giving 5 instead of 6.
void fillStatus(Device& d, int poll, unsigned char* data, uint16_t wLength, int& result)
{
    unsigned char reply[6] = {(unsigned char)d.status,
                              (unsigned char)(poll & 0xFF),
                              (unsigned char)((poll >> 8) & 0xFF),
                              (unsigned char)((poll >> 16) & 0xFF),
                              (unsigned char)d.state,
                              0};
    const int len = std::min<int>(d.cfg.shortStatus ? 5 : 6, wLength);
    if (data && len > 0)
        std::memcpy(data, reply, size_t(len));
    result = len;
}

void stallToError(Device& d)
{
    d.state = dfuERROR;
    d.status = errSTALLEDPKT;
}

// Answers class requests while the device shows its runtime interface. Without attribute bit 3,
// DETACH just leaves it in appDETACH, and the host must then call libusb_reset_device to bring it
// into DFU mode.
int runtimeRequest(Bus& b, libusb_device* n, uint8_t request, uint16_t wValue, unsigned char* data, uint16_t wLength)
{
    Device& d = *n->device;
    switch (request) {
    case DETACH:
        d.detaches++;
        d.state = appDETACH;
        if (d.cfg.attrs & 0x08) {
            // bitWillDetach: the device leaves and comes back in DFU mode on its own.
            unplugNode(b, d);
            // The mode changes between unplugging and enumerating because enumerate copies it into
            // the new node. The caller's handle still points at the old node and gets
            // LIBUSB_ERROR_NO_DEVICE from now on.
            enterDfuMode(d);
            enumerate(b, n->device);
        }
        return 0;
    case GETSTATUS: {
        if (d.cfg.stallStatus)
            return LIBUSB_ERROR_PIPE;
        int result = 0;
        fillStatus(d, 0, data, wLength, result);
        return result;
    }
    case GETSTATE:
        if (wLength >= 1 && data)
            data[0] = (unsigned char)d.state;
        return wLength ? 1 : 0;
    default:
        return LIBUSB_ERROR_PIPE;
    }
}

// For good: present is not set again. The Device stays in the list, so its blocks and counters can
// still be read.
void unplug(Bus& b, Device& d)
{
    d.present = false;
    unplugNode(b, d);
}

// Works in three steps: note a request that is not allowed in dfuERROR, leave a busy state whose
// time is over, then handle the request in the resulting state. The wait has to be settled first,
// or a host that polled correctly would be judged by the old state.
int dfuRequest(Bus& b, libusb_device* n, uint8_t request, uint16_t wValue, unsigned char* data, uint16_t wLength)
{
    Device& d = *n->device;
    const long long now = nowMs(b);

    if (d.state == dfuERROR && request != GETSTATUS && request != GETSTATE && request != CLRSTATUS)
        violation(b, d, "request %d in dfuERROR", request);

    // No timer runs; a busy state ends when the first request after busyUntil arrives. Any request
    // before that, GETSTATUS included, is a violation and puts the device into dfuERROR. A poll
    // time of 0 makes busyUntil equal to the time it was set, so the next request is never early.
    if (d.state == dfuDNBUSY || d.state == dfuMANIFEST) {
        if (now < d.busyUntil) {
            violation(b, d, "request %d %lld ms before the poll timeout ended", request, d.busyUntil - now);
            stallToError(d);
            return LIBUSB_ERROR_PIPE;
        }
        // A finished write returns to the sync state, where GETSTATUS decides between another
        // round and dfuDNLOAD_IDLE. Manifestation uses up its rounds first, and the configured
        // error comes after the last. Otherwise attribute bit 2, manifestation tolerant, leads
        // back through sync to dfuIDLE; without it the device waits for a reset.
        if (d.state == dfuDNBUSY) {
            d.state = dfuDNLOAD_SYNC;
        } else if (d.manifestLeft != 0) {
            d.state = dfuMANIFEST_SYNC;
        } else if (d.cfg.manifestError) {
            d.state = dfuERROR;
            d.status = errFIRMWARE;
        } else if (d.cfg.attrs & 0x04) {
            d.state = dfuMANIFEST_SYNC;
        } else {
            d.state = dfuMANIFEST_WAIT_RESET;
        }
    }

    switch (request) {
    case DNLOAD: {
        if (d.state != dfuIDLE && d.state != dfuDNLOAD_IDLE) {
            violation(b, d, "DNLOAD in state %d", d.state);
            stallToError(d);
            return LIBUSB_ERROR_PIPE;
        }
        // A wrong number is noted but the block is still taken, and counting goes on from the
        // number received, so a single gap yields one violation instead of one per later block.
        // After 65535, block 0 is due.
        if (wValue != (d.nextBlock & 0xFFFF))
            violation(b, d, "block %u where %d was due", wValue, d.nextBlock & 0xFFFF);
        const int buffer = d.cfg.buffer >= 0 ? d.cfg.buffer : d.cfg.transfer;
        if (wLength > buffer) {
            violation(b, d, "block of %u bytes, buffer %d", wLength, buffer);
            stallToError(d);
            return LIBUSB_ERROR_PIPE;
        }
        // An empty DNLOAD ends the download and starts manifestation. Sent before any data, in
        // dfuIDLE, it is an error.
        if (wLength == 0) {
            if (d.state == dfuIDLE) {
                stallToError(d);
                return LIBUSB_ERROR_PIPE;
            }
            d.state = dfuMANIFEST_SYNC;
            d.manifestLeft = d.cfg.manifestRounds;
            d.blocks.push_back({wValue, {}});
            return 0;
        }
        // Checked before the block is logged, so the block that meets the unplugged device does
        // not appear in the record.
        if (d.cfg.unplugAt >= 0 && d.blocksTaken == d.cfg.unplugAt) {
            unplug(b, d);
            return LIBUSB_ERROR_NO_DEVICE;
        }
        d.blocks.push_back({wValue, std::vector<unsigned char>(data, data + wLength)});
        d.nextBlock = wValue + 1;
        d.state = dfuDNLOAD_SYNC;
        d.busyLeft = d.cfg.busyRounds;
        // The failing DNLOAD itself succeeds and its block is logged; the host learns of the write
        // error from the next GETSTATUS.
        d.pendingStatus = d.cfg.errWriteAfter >= 0 && d.blocksTaken == d.cfg.errWriteAfter ? errWRITE : OK;
        d.blocksTaken++;
        return wLength;
    }
    case GETSTATUS: {
        int poll = d.cfg.statusPoll;
        // GETSTATUS drives the state machine as well as reading it. With busyRounds=1, the first
        // call after a block reports dfuDNBUSY and the second, once the poll time has passed,
        // reports dfuDNLOAD_IDLE.
        if (d.state == dfuDNLOAD_SYNC) {
            if (d.pendingStatus != OK) {
                d.state = dfuERROR;
                d.status = d.pendingStatus;
                d.pendingStatus = OK;
                poll = 0;
            } else if (d.busyLeft != 0) {
                // Only a positive count runs down. A negative one stays non-zero and keeps the
                // device busy forever.
                if (d.busyLeft > 0)
                    d.busyLeft--;
                d.state = dfuDNBUSY;
                // DNLOAD has already counted the block, so 1 means the first. This is where a long
                // erase before the first write is imitated.
                poll = d.blocksTaken == 1 && d.cfg.erasePoll ? d.cfg.erasePoll : d.cfg.busyPoll;
                // The deadline uses the same poll value that goes into the reply, so the host is
                // held to exactly what it was told.
                d.busyUntil = now + poll;
            } else {
                d.state = dfuDNLOAD_IDLE;
                poll = 0;
            }
        } else if (d.state == dfuMANIFEST_SYNC) {
            // Follows the same pattern as the block rounds. When none are left the device is back
            // in dfuIDLE and expects block 0, ready for another download.
            if (d.manifestLeft != 0) {
                if (d.manifestLeft > 0)
                    d.manifestLeft--;
                d.state = dfuMANIFEST;
                poll = d.cfg.manifestPoll;
                d.busyUntil = now + poll;
            } else {
                d.state = dfuIDLE;
                d.nextBlock = 0;
                poll = 0;
            }
        }
        int result = 0;
        fillStatus(d, poll, data, wLength, result);
        return result;
    }
    case GETSTATE:
        if (wLength >= 1 && data)
            data[0] = (unsigned char)d.state;
        return wLength ? 1 : 0;
    case CLRSTATUS:
        // The two faults are independent: stuckError keeps the device in dfuERROR, while
        // stickyStatus lets it leave but keeps reporting the old status code.
        if (d.state == dfuERROR && !d.cfg.stuckError) {
            d.state = dfuIDLE;
            d.nextBlock = 0;
        }
        if (!d.cfg.stickyStatus)
            d.status = OK;
        return 0;
    case ABORT:
        // Also accepted in the sync states, where it drops the pending step. The blocks already
        // logged stay in the record.
        if (d.state == dfuIDLE || d.state == dfuDNLOAD_IDLE || d.state == dfuUPLOAD_IDLE || d.state == dfuDNLOAD_SYNC ||
            d.state == dfuMANIFEST_SYNC) {
            d.state = dfuIDLE;
            d.nextBlock = 0;
            return 0;
        }
        stallToError(d);
        return LIBUSB_ERROR_PIPE;
    case DETACH:
        // DFU 1.1 has no DETACH in DFU mode: the device stalls it.
        d.detaches++;
        stallToError(d);
        return LIBUSB_ERROR_PIPE;
    // UPLOAD ends up here as well and is stalled like an unknown request.
    default:
        stallToError(d);
        return LIBUSB_ERROR_PIPE;
    }
}

// Sleeps for a fixed cost plus a cost per 64-byte packet, whatever maxPacket says. The division
// rounds up: 1024 bytes count as 16 packets, 65 as 2, and an empty transfer as 0.
void modelCost(const Config& c, uint16_t wLength)
{
    const double ms = c.costMs + c.packetMs * double((wLength + 63) / 64);
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
}

std::string hexOf(const std::vector<unsigned char>& bytes)
{
    static const char digits[] = "0123456789abcdef";
    std::string s;
    s.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        s.push_back(digits[c >> 4]);
        s.push_back(digits[c & 15]);
    }
    return s;
}

// Lets a program that merely loads this library get its devices from the environment. The file
// holds one description per line, the format fakeusb_save_devices writes, and the record is saved
// when the static object is destroyed at exit.
struct ChildSetup
{
    ChildSetup()
    {
        if (const char* path = std::getenv("FAKEUSB_DEVICES")) {
            std::ifstream in(path);
            std::string line;
            Bus& b = bus();
            std::lock_guard guard(b.lock);
            while (std::getline(in, line))
                if (!line.empty())
                    addLocked(b, line.c_str());
        }
    }
    ~ChildSetup()
    {
        // The bus lock must not be held here, because fakeusb_save_record takes it.
        if (const char* path = std::getenv("FAKEUSB_RECORD"))
            fakeusb_save_record(path);
    }
};

ChildSetup childSetup;

} // namespace

extern "C" {

// The clock offset, the address counter and open contexts carry over. A handle set aside here is
// no longer known as open, so closing it later is noted as a violation and does not free it.
__attribute__((visibility("default"))) void fakeusb_reset(void)
{
    Bus& b = bus();
    std::lock_guard guard(b.lock);
    // A test that failed half-way may have left references and handles behind: set them aside (still reachable, so
    // that a leak checker does not report them) so that the next test starts from an empty bus.
    b.devices.clear();
    for (auto& n : b.nodes)
        b.retiredNodes.push_back(std::move(n));
    b.nodes.clear();
    b.retiredHandles.insert(b.retiredHandles.end(), b.handles.begin(), b.handles.end());
    b.handles.clear();
    b.setups.clear();
    b.violations.clear();
}

__attribute__((visibility("default"))) int fakeusb_add(const char* description)
{
    Bus& b = bus();
    std::lock_guard guard(b.lock);
    return addLocked(b, description);
}

// Changes a device in place while its protocol state stays as it is. The "state", "status" and
// "mode" keys therefore do not move it: the first two are read when a device is added, and the
// current mode is kept apart in inDfuMode.
__attribute__((visibility("default"))) int fakeusb_configure(int device, const char* description)
{
    Bus& b = bus();
    std::lock_guard guard(b.lock);
    Device* d = deviceById(b, device);
    if (!d)
        return -1;
    return parseDescription(description, d->keys, d->cfg) ? 0 : -1;
}

__attribute__((visibility("default"))) void fakeusb_remove(int device)
{
    Bus& b = bus();
    std::lock_guard guard(b.lock);
    if (Device* d = deviceById(b, device))
        unplug(b, *d);
}

__attribute__((visibility("default"))) void fakeusb_advance_clock(unsigned int ms)
{
    Bus& b = bus();
    std::lock_guard guard(b.lock);
    b.clockOffset += ms;
}

__attribute__((visibility("default"))) int fakeusb_setup_count(void)
{
    Bus& b = bus();
    std::lock_guard guard(b.lock);
    return int(b.setups.size());
}

__attribute__((visibility("default"))) int fakeusb_setup_at(int index, struct fakeusb_setup* setup)
{
    Bus& b = bus();
    std::lock_guard guard(b.lock);
    if (index < 0 || size_t(index) >= b.setups.size() || !setup)
        return -1;
    *setup = b.setups[size_t(index)];
    return 0;
}

__attribute__((visibility("default"))) int fakeusb_block_count(int device)
{
    Bus& b = bus();
    std::lock_guard guard(b.lock);
    Device* d = deviceById(b, device);
    return d ? int(d->blocks.size()) : -1;
}

__attribute__((visibility("default"))) int fakeusb_block_at(int device, int index, int* number, int* length)
{
    Bus& b = bus();
    std::lock_guard guard(b.lock);
    Device* d = deviceById(b, device);
    if (!d || index < 0 || size_t(index) >= d->blocks.size())
        return -1;
    *number = d->blocks[size_t(index)].number;
    *length = int(d->blocks[size_t(index)].bytes.size());
    return 0;
}

// Joins the data of all logged blocks and returns the full size even if the buffer is smaller or
// null. 3000 bytes received into a buffer of 1000 fill it and return 3000, so a first call with
// null gives the size to allocate.
__attribute__((visibility("default"))) size_t fakeusb_received(int device, unsigned char* buffer, size_t size)
{
    Bus& b = bus();
    std::lock_guard guard(b.lock);
    Device* d = deviceById(b, device);
    if (!d)
        return 0;
    size_t total = 0;
    for (const Block& block : d->blocks) {
        for (unsigned char c : block.bytes) {
            if (buffer && total < size)
                buffer[total] = c;
            total++;
        }
    }
    return total;
}

__attribute__((visibility("default"))) int fakeusb_resets(int device)
{
    Bus& b = bus();
    std::lock_guard guard(b.lock);
    Device* d = deviceById(b, device);
    return d ? d->resets : -1;
}

__attribute__((visibility("default"))) int fakeusb_detaches(int device)
{
    Bus& b = bus();
    std::lock_guard guard(b.lock);
    Device* d = deviceById(b, device);
    return d ? d->detaches : -1;
}

__attribute__((visibility("default"))) int fakeusb_state(int device)
{
    Bus& b = bus();
    std::lock_guard guard(b.lock);
    Device* d = deviceById(b, device);
    return d ? d->state : -1;
}

__attribute__((visibility("default"))) int fakeusb_violation_count(void)
{
    Bus& b = bus();
    std::lock_guard guard(b.lock);
    return int(b.violations.size());
}

// The pointer refers to the string inside the list, so it is good until another violation is added
// or the bus is reset.
__attribute__((visibility("default"))) const char* fakeusb_violation_at(int index)
{
    Bus& b = bus();
    std::lock_guard guard(b.lock);
    if (index < 0 || size_t(index) >= b.violations.size())
        return nullptr;
    return b.violations[size_t(index)].c_str();
}

__attribute__((visibility("default"))) int fakeusb_open_handles(void)
{
    Bus& b = bus();
    std::lock_guard guard(b.lock);
    return int(b.handles.size());
}

__attribute__((visibility("default"))) int fakeusb_claimed_interfaces(void)
{
    Bus& b = bus();
    std::lock_guard guard(b.lock);
    int count = 0;
    for (auto* h : b.handles)
        count += int(h->claimed.size());
    return count;
}

// References held by callers, with the bus's own one left out. It comes to 0 when each list, ref
// and open has been matched by its release; an open handle counts as one.
__attribute__((visibility("default"))) int fakeusb_device_references(void)
{
    Bus& b = bus();
    std::lock_guard guard(b.lock);
    int count = 0;
    for (auto& n : b.nodes)
        count += n->refs - (n->onBus ? 1 : 0);
    return count;
}

__attribute__((visibility("default"))) int fakeusb_open_contexts(void)
{
    Bus& b = bus();
    std::lock_guard guard(b.lock);
    return int(b.contexts.size());
}

// Writes the descriptions and not the current state, so a device that has since entered DFU mode
// starts again in runtime mode when loaded. Unplugged devices are left out.
__attribute__((visibility("default"))) int fakeusb_save_devices(const char* path)
{
    Bus& b = bus();
    std::lock_guard guard(b.lock);
    std::ofstream out(path, std::ios::trunc);
    for (auto& d : b.devices) {
        if (!d->present)
            continue;
        std::string line;
        for (auto& [k, v] : d->keys)
            line += k + "=" + v + ";";
        out << line << "\n";
    }
    return out.good() ? 0 : -1;
}

// Plain text lines for blocks, setups and violations, ending with the number of handles still
// open. After "block" come the device id, block number, length and data in hex, which is empty for
// the request that ended a download.
__attribute__((visibility("default"))) int fakeusb_save_record(const char* path)
{
    Bus& b = bus();
    std::lock_guard guard(b.lock);
    std::ofstream out(path, std::ios::trunc);
    for (auto& d : b.devices)
        for (const Block& block : d->blocks)
            out << "block " << d->id << " " << block.number << " " << block.bytes.size() << " " << hexOf(block.bytes)
                << "\n";
    for (const auto& s : b.setups)
        out << "setup " << s.device << " " << int(s.bmRequestType) << " " << int(s.bRequest) << " " << s.wValue << " "
            << s.wIndex << " " << s.wLength << " " << s.timeout << " " << s.result << "\n";
    for (const auto& v : b.violations)
        out << "violation " << v << "\n";
    out << "handles " << b.handles.size() << "\n";
    return out.good() ? 0 : -1;
}

#define FAKEUSB_EXPORT __attribute__((visibility("default")))

FAKEUSB_EXPORT int libusb_init(libusb_context** ctx)
{
    Bus& b = bus();
    std::lock_guard guard(b.lock);
    auto* c = new libusb_context{0x55534246};
    b.contexts.insert(c);
    if (ctx)
        *ctx = c;
    return 0;
}

// Deleting only what was still registered makes a second exit with the same context harmless.
FAKEUSB_EXPORT void libusb_exit(libusb_context* ctx)
{
    Bus& b = bus();
    std::lock_guard guard(b.lock);
    if (b.contexts.erase(ctx))
        delete ctx;
}

FAKEUSB_EXPORT int libusb_set_option(libusb_context*, enum libusb_option, ...)
{
    return 0;
}

FAKEUSB_EXPORT void libusb_set_debug(libusb_context*, int)
{
}

FAKEUSB_EXPORT const struct libusb_version* libusb_get_version(void)
{
    static const libusb_version version = {1, 0, 26, 0, "", "fake"};
    return &version;
}

FAKEUSB_EXPORT const char* libusb_error_name(int code)
{
    switch (code) {
    case LIBUSB_SUCCESS:
        return "LIBUSB_SUCCESS";
    case LIBUSB_ERROR_IO:
        return "LIBUSB_ERROR_IO";
    case LIBUSB_ERROR_INVALID_PARAM:
        return "LIBUSB_ERROR_INVALID_PARAM";
    case LIBUSB_ERROR_ACCESS:
        return "LIBUSB_ERROR_ACCESS";
    case LIBUSB_ERROR_NO_DEVICE:
        return "LIBUSB_ERROR_NO_DEVICE";
    case LIBUSB_ERROR_NOT_FOUND:
        return "LIBUSB_ERROR_NOT_FOUND";
    case LIBUSB_ERROR_BUSY:
        return "LIBUSB_ERROR_BUSY";
    case LIBUSB_ERROR_TIMEOUT:
        return "LIBUSB_ERROR_TIMEOUT";
    case LIBUSB_ERROR_OVERFLOW:
        return "LIBUSB_ERROR_OVERFLOW";
    case LIBUSB_ERROR_PIPE:
        return "LIBUSB_ERROR_PIPE";
    case LIBUSB_ERROR_INTERRUPTED:
        return "LIBUSB_ERROR_INTERRUPTED";
    case LIBUSB_ERROR_NO_MEM:
        return "LIBUSB_ERROR_NO_MEM";
    case LIBUSB_ERROR_NOT_SUPPORTED:
        return "LIBUSB_ERROR_NOT_SUPPORTED";
    case LIBUSB_ERROR_OTHER:
        return "LIBUSB_ERROR_OTHER";
    default:
        return "**UNKNOWN**";
    }
}

FAKEUSB_EXPORT const char* libusb_strerror(int code)
{
    return libusb_error_name(code);
}

FAKEUSB_EXPORT ssize_t libusb_get_device_list(libusb_context*, libusb_device*** list)
{
    Bus& b = bus();
    std::lock_guard guard(b.lock);
    std::vector<libusb_device*> present;
    for (auto& n : b.nodes)
        if (n->onBus)
            present.push_back(n.get());
    // One extra zeroed entry serves as the null terminator that libusb_free_device_list looks for.
    auto** out = static_cast<libusb_device**>(std::calloc(present.size() + 1, sizeof(libusb_device*)));
    if (!out)
        return LIBUSB_ERROR_NO_MEM;
    for (size_t i = 0; i < present.size(); i++) {
        // Each listed device gains a reference, given back by freeing the list with unref set or
        // by libusb_unref_device.
        present[i]->refs++;
        out[i] = present[i];
    }
    *list = out;
    return ssize_t(present.size());
}

FAKEUSB_EXPORT void libusb_free_device_list(libusb_device** list, int unref)
{
    if (!list)
        return;
    // With unref 0 the caller keeps the references and must drop them one by one.
    if (unref) {
        Bus& b = bus();
        std::lock_guard guard(b.lock);
        for (libusb_device** p = list; *p; p++)
            (*p)->refs--;
    }
    std::free(list);
}

FAKEUSB_EXPORT libusb_device* libusb_ref_device(libusb_device* dev)
{
    Bus& b = bus();
    std::lock_guard guard(b.lock);
    dev->refs++;
    return dev;
}

FAKEUSB_EXPORT void libusb_unref_device(libusb_device* dev)
{
    if (!dev)
        return;
    Bus& b = bus();
    std::lock_guard guard(b.lock);
    // Reaching 0 does not free the node, so an extra unref can be noticed here and reported
    // without touching freed memory.
    if (dev->refs <= 0)
        b.violations.push_back("device reference dropped twice");
    dev->refs--;
}

FAKEUSB_EXPORT uint8_t libusb_get_bus_number(libusb_device*)
{
    return 1;
}

FAKEUSB_EXPORT uint8_t libusb_get_device_address(libusb_device* dev)
{
    return uint8_t(dev->address);
}

// The address doubles as the port, so a device that re-enumerates in DFU mode appears at a
// different port.
FAKEUSB_EXPORT int libusb_get_port_numbers(libusb_device* dev, uint8_t* ports, int len)
{
    if (len < 1)
        return LIBUSB_ERROR_OVERFLOW;
    ports[0] = uint8_t(dev->address);
    return 1;
}

FAKEUSB_EXPORT int libusb_get_device_descriptor(libusb_device* dev, struct libusb_device_descriptor* desc)
{
    Bus& b = bus();
    std::lock_guard guard(b.lock);
    const Config& c = dev->device->cfg;
    std::memset(desc, 0, sizeof *desc);
    desc->bLength = LIBUSB_DT_DEVICE_SIZE;
    desc->bDescriptorType = LIBUSB_DT_DEVICE;
    desc->bcdUSB = 0x0200;
    desc->bMaxPacketSize0 = uint8_t(c.maxPacket);
    desc->idVendor = uint16_t(idVendor(dev));
    desc->idProduct = uint16_t(idProduct(dev));
    desc->bcdDevice = uint16_t(c.bcd);
    // Index 1 is the one stringFor answers with the serial. 0 tells the host there is no such
    // string.
    desc->iSerialNumber = c.hasSerial ? 1 : 0;
    desc->bNumConfigurations = 1;
    return 0;
}

// Describes one configuration with one interface. The alternate settings show in DFU mode, while a
// runtime node has a single one. The parts are separate allocations that
// libusb_free_config_descriptor releases.
FAKEUSB_EXPORT int libusb_get_config_descriptor(libusb_device* dev, uint8_t index,
                                                struct libusb_config_descriptor** out)
{
    Bus& b = bus();
    std::lock_guard guard(b.lock);
    if (index != 0)
        return LIBUSB_ERROR_NOT_FOUND;
    const Config& c = dev->device->cfg;
    const std::vector<unsigned char> fd = functionalDescriptor(c);
    const int alts = dev->dfuView ? std::max(1, c.alts) : 1;

    auto* config = static_cast<libusb_config_descriptor*>(std::calloc(1, sizeof(libusb_config_descriptor)));
    auto* iface = static_cast<libusb_interface*>(std::calloc(1, sizeof(libusb_interface)));
    auto* settings =
        static_cast<libusb_interface_descriptor*>(std::calloc(size_t(alts), sizeof(libusb_interface_descriptor)));
    config->bLength = LIBUSB_DT_CONFIG_SIZE;
    config->bDescriptorType = LIBUSB_DT_CONFIG;
    config->bNumInterfaces = 1;
    config->bConfigurationValue = 1;
    config->interface = iface;
    iface->altsetting = settings;
    iface->num_altsetting = alts;
    for (int i = 0; i < alts; i++) {
        libusb_interface_descriptor& s = settings[i];
        s.bLength = LIBUSB_DT_INTERFACE_SIZE;
        s.bDescriptorType = LIBUSB_DT_INTERFACE;
        s.bInterfaceNumber = 0;
        s.bAlternateSetting = uint8_t(i);
        // Class 0xFE with subclass 1 is how USB marks a DFU interface, and it is what hosts search
        // for.
        s.bInterfaceClass = 0xFE;
        s.bInterfaceSubClass = 1;
        s.bInterfaceProtocol = uint8_t(interfaceProtocol(dev));
        s.iInterface = uint8_t(size_t(i) < c.altNames.size() && !c.altNames[size_t(i)].empty() ? 4 + i : 0);
        if (c.fdWhere == "intf") {
            // Every setting gets its own copy, because freeing the descriptor releases extra once
            // per setting.
            auto* extra = static_cast<unsigned char*>(std::malloc(fd.size()));
            std::memcpy(extra, fd.data(), fd.size());
            s.extra = extra;
            s.extra_length = int(fd.size());
        }
    }
    if (c.fdWhere == "config") {
        auto* extra = static_cast<unsigned char*>(std::malloc(fd.size()));
        std::memcpy(extra, fd.data(), fd.size());
        config->extra = extra;
        config->extra_length = int(fd.size());
    }
    *out = config;
    return 0;
}

FAKEUSB_EXPORT void libusb_free_config_descriptor(struct libusb_config_descriptor* config)
{
    if (!config)
        return;
    // The extra blocks go first, since the array freed next holds the pointers to them. Settings
    // without one have null there, which free ignores.
    for (int i = 0; i < config->interface[0].num_altsetting; i++)
        std::free(const_cast<unsigned char*>(config->interface[0].altsetting[i].extra));
    std::free(const_cast<libusb_interface_descriptor*>(config->interface[0].altsetting));
    std::free(const_cast<libusb_interface*>(config->interface));
    std::free(const_cast<unsigned char*>(config->extra));
    std::free(config);
}

FAKEUSB_EXPORT int libusb_open(libusb_device* dev, libusb_device_handle** handle)
{
    Bus& b = bus();
    std::lock_guard guard(b.lock);
    if (!dev->onBus)
        return LIBUSB_ERROR_NO_DEVICE;
    // A non-zero open_error is returned as it stands, so the description must give the negative
    // libusb code itself.
    if (dev->device->cfg.openError)
        return dev->device->cfg.openError;
    auto* h = new libusb_device_handle;
    h->dev = dev;
    // An open handle holds a reference until libusb_close, so the caller may drop its own after
    // opening.
    dev->refs++;
    b.handles.insert(h);
    *handle = h;
    return 0;
}

FAKEUSB_EXPORT void libusb_close(libusb_device_handle* handle)
{
    if (!handle)
        return;
    Bus& b = bus();
    std::lock_guard guard(b.lock);
    // Looked up by address before it is used, so closing twice is reported without reading the
    // deleted handle.
    if (!b.handles.erase(handle)) {
        b.violations.push_back("closing a handle that is not open");
        return;
    }
    handle->dev->refs--;
    delete handle;
}

FAKEUSB_EXPORT libusb_device* libusb_get_device(libusb_device_handle* handle)
{
    return handle->dev;
}

FAKEUSB_EXPORT int libusb_claim_interface(libusb_device_handle* handle, int number)
{
    Bus& b = bus();
    std::lock_guard guard(b.lock);
    if (!handle->dev->onBus)
        return LIBUSB_ERROR_NO_DEVICE;
    if (number != 0)
        return LIBUSB_ERROR_NOT_FOUND;
    // Claiming again is accepted and still counts once, since claimed is a set.
    handle->claimed.insert(number);
    return 0;
}

FAKEUSB_EXPORT int libusb_release_interface(libusb_device_handle* handle, int number)
{
    Bus& b = bus();
    std::lock_guard guard(b.lock);
    // The claim is dropped even when the device is gone, so that cleanup after an unplug leaves no
    // claimed interface behind; the result still says the device is missing.
    if (!handle->claimed.erase(number))
        return LIBUSB_ERROR_NOT_FOUND;
    return handle->dev->onBus ? 0 : LIBUSB_ERROR_NO_DEVICE;
}

FAKEUSB_EXPORT int libusb_set_interface_alt_setting(libusb_device_handle* handle, int number, int alt)
{
    Bus& b = bus();
    std::lock_guard guard(b.lock);
    if (!handle->dev->onBus)
        return LIBUSB_ERROR_NO_DEVICE;
    if (!handle->claimed.count(number))
        return LIBUSB_ERROR_NOT_FOUND;
    const int alts = handle->dev->dfuView ? std::max(1, handle->dev->device->cfg.alts) : 1;
    // The choice is checked against the number of settings but not remembered, so blocks are
    // logged without regard to the setting.
    return alt >= 0 && alt < alts ? 0 : LIBUSB_ERROR_NOT_FOUND;
}

// LIBUSB_ERROR_NOT_FOUND is how libusb says that the device re-enumerated or left and the handle
// must be closed. Success means the same node is still there.
FAKEUSB_EXPORT int libusb_reset_device(libusb_device_handle* handle)
{
    Bus& b = bus();
    std::lock_guard guard(b.lock);
    libusb_device* n = handle->dev;
    if (!n->onBus)
        return LIBUSB_ERROR_NOT_FOUND;
    Device& d = *n->device;
    d.resets++;
    if (d.cfg.vanishOnReset) {
        unplug(b, d);
        return LIBUSB_ERROR_NOT_FOUND;
    }
    // Completes the DETACH of a device that does not detach by itself: the reset brings it back as
    // a new node in DFU mode.
    if (!d.inDfuMode && d.state == appDETACH) {
        unplugNode(b, d);
        enterDfuMode(d);
        enumerate(b, n->device);
        return LIBUSB_ERROR_NOT_FOUND;
    }
    // A device in DFU mode stays there, ready for block 0. This is also the way out of
    // dfuMANIFEST_WAIT_RESET.
    if (d.inDfuMode)
        d.state = dfuIDLE, d.status = OK, d.nextBlock = 0;
    return 0;
}

// Sorts requests by the type bits: standard ones go to standardRequest, class requests to an
// interface go to the DFU or runtime handler, and the rest stall. Each call is logged with its
// result, failures included.
FAKEUSB_EXPORT int libusb_control_transfer(libusb_device_handle* handle, uint8_t type, uint8_t request, uint16_t wValue,
                                           uint16_t wIndex, unsigned char* data, uint16_t wLength, unsigned int timeout)
{
    Bus& b = bus();
    // A copy taken under the lock, so the delay can be modelled after releasing it without reading
    // a configuration that another thread may be changing.
    Config cost;
    int result;
    {
        std::lock_guard guard(b.lock);
        libusb_device* n = handle->dev;
        Device& d = *n->device;
        if (!n->onBus) {
            result = LIBUSB_ERROR_NO_DEVICE;
        } else if ((type & 0x60) == 0) {
            result = standardRequest(n, type, request, wValue, wIndex, data, wLength);
        } else if ((type & 0x7F) == 0x21) {
            // For these requests wIndex is the interface number. A missing claim is noted, but the
            // request is still carried out.
            if (!handle->claimed.count(wIndex))
                violation(b, d, "class request %d to unclaimed interface %d", request, wIndex);
            // Requests that read from the device need 0xA1 and the others 0x21. Like a missing
            // claim, a wrong direction is noted and does not stop the request.
            if ((type & 0x80) != (request == GETSTATUS || request == GETSTATE || request == UPLOAD ? 0x80 : 0))
                violation(b, d, "request %d with direction bit of 0x%02x", request, type);
            // Comes before the state machine, so the request has no other effect. A DFU node goes
            // to dfuERROR, while a runtime node keeps its state.
            if (request == d.cfg.stallRequest) {
                if (n->dfuView)
                    stallToError(d);
                result = LIBUSB_ERROR_PIPE;
            } else {
                result = n->dfuView ? dfuRequest(b, n, request, wValue, data, wLength)
                                    : runtimeRequest(b, n, request, wValue, data, wLength);
            }
        } else {
            result = LIBUSB_ERROR_PIPE;
        }
        b.setups.push_back({d.id, type, request, wValue, wIndex, wLength, timeout, result});
        cost = d.cfg;
    }
    // Runs outside the lock so that other threads can use the bus while this transfer takes its
    // time.
    modelCost(cost, wLength);
    return result;
}
}
