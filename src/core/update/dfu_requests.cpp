/*
 * Holds the device-level pieces a DFU transfer is built from: class control requests, status
 * parsing, quirk lookup, output, waiting, cancelling and list cleanup. Requests go through one
 * helper to the interface recorded in the dfu_alt_setting, so its dev_handle must be open first.
 * dfu_make_idle combines them: it reads the status, aborts or clears what is pending and reads
 * again. Text goes to a standard stream and, if set, to a hook in dfu_options, while a sleep hook
 * takes the place of the real wait.
 */
#include "update/dfu.h"

#include <libusb-1.0/libusb.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

enum Request : uint8_t
{
    DFU_DETACH = 0,
    DFU_DNLOAD = 1,
    DFU_GETSTATUS = 3,
    DFU_CLRSTATUS = 4,
    DFU_ABORT = 6,
};

// Host to device (0x21) and device to host (0xA1), class request, interface recipient.
constexpr uint8_t ClassOut = 0x21;
constexpr uint8_t ClassIn = 0xA1;

// Text beyond 1023 characters is cut off. The hook gets the same line as the stream, but without
// the newline.
void emit(const dfu_options& options, FILE* stream, const char* format, va_list args)
{
    char line[1024];
    std::vsnprintf(line, sizeof line, format, args);
    std::fputs(line, stream);
    std::fputc('\n', stream);
    std::fflush(stream);
    if (options.message)
        options.message(line);
}

// Gives the number of bytes moved or a negative libusb error. The interface number travels as
// wIndex, which tells a device with several interfaces which one the request is for.
int sendRequest(dfu_alt_setting* dif, uint8_t type, uint8_t request, uint16_t value, unsigned char* data,
                uint16_t length)
{
    return libusb_control_transfer(dif->dev_handle, type, request, value, dif->intf, data, length,
                                   dfu::RequestTimeoutMs);
}

} // namespace

// Some rules need an exact bcdDevice, so another release of the same product falls outside them:
// 1EAF:0003 gets QuirkForceDfu11 at 0x0200 but not at 0x0201. Ids that match no rule give 0.
uint16_t dfu_device_quirks(uint16_t vendor, uint16_t product, uint16_t bcdDevice)
{
    uint16_t quirks = 0;
    if ((vendor == 0x1D50 || vendor == 0x1457) && product >= 0x5117 && product <= 0x5126)
        quirks |= dfu::QuirkPollTimeout;
    if (vendor == 0x16C0 && (product == 0x0762 || product == 0x076B || product == 0x076C))
        quirks |= dfu::QuirkPollTimeout;
    if (vendor == 0x0908 && (product == 0x02C4 || product == 0x02C5) && bcdDevice == 0x0000)
        quirks |= dfu::QuirkPollTimeout;
    if (vendor == 0x0763 && product == 0x2806)
        quirks |= dfu::QuirkPollTimeout;
    if (vendor == 0x1EAF && product == 0x0003 && bcdDevice == 0x0200)
        quirks |= dfu::QuirkForceDfu11;
    if (vendor == 0x28E9 && product == 0x0189)
        quirks |= dfu::QuirkUtf8Serial | dfu::QuirkDfuseLayout;
    return quirks;
}

void dfu_free_segments(dfuse_segment* list)
{
    while (list) {
        dfuse_segment* next = list->next;
        delete list;
        list = next;
    }
}

// Undoes what scanConfiguration did for each entry: unref for the device, free for the malloc'ed
// names, delete for the node. It does not close dev_handle, so an open handle must be closed
// before its entry is freed.
void dfu_free_scan(dfu_alt_setting* list)
{
    while (list) {
        dfu_alt_setting* next = list->next;
        libusb_unref_device(list->dev);
        std::free(list->alt_name);
        std::free(list->serial_name);
        dfu_free_segments(list->mem_layout);
        delete list;
        list = next;
    }
}

int dfu_req_detach(dfu_alt_setting* dif, uint16_t timeout)
{
    return sendRequest(dif, ClassOut, DFU_DETACH, timeout, nullptr, 0);
}

int dfu_req_dnload(dfu_alt_setting* dif, uint16_t block, const unsigned char* data, uint16_t length)
{
    // libusb takes a mutable buffer for both directions; an OUT transfer only reads it.
    return sendRequest(dif, ClassOut, DFU_DNLOAD, block, const_cast<unsigned char*>(data), length);
}

int dfu_req_getstatus(dfu_alt_setting* dif, dfu_status_reply* status)
{
    *status = dfu_status_reply{};
    unsigned char buffer[6] = {};
    const int result = sendRequest(dif, ClassIn, DFU_GETSTATUS, 0, buffer, sizeof buffer);
    // Only a full six-byte reply is parsed; after an error or a shorter one the fields keep the
    // defaults set above.
    if (result == 6) {
        status->bStatus = buffer[0];
        // The timeout is 24 bits wide, low byte first: E8 03 00 gives 0x0003E8, a wait of 1000 ms.
        status->bwPollTimeout = uint32_t(buffer[1]) | uint32_t(buffer[2]) << 8 | uint32_t(buffer[3]) << 16;
        status->bState = buffer[4];
        status->iString = buffer[5];
    }
    // This comes after the parsing so that it replaces whatever wait the device reported.
    if (dif->quirks & dfu::QuirkPollTimeout)
        status->bwPollTimeout = 5;
    return result;
}

int dfu_req_clrstatus(dfu_alt_setting* dif)
{
    return sendRequest(dif, ClassOut, DFU_CLRSTATUS, 0, nullptr, 0);
}

int dfu_req_abort(dfu_alt_setting* dif)
{
    return sendRequest(dif, ClassOut, DFU_ABORT, 0, nullptr, 0);
}

const char* dfu_state_name(int state)
{
    static const char* const names[] = {"appIDLE",          "appDETACH",   "dfuIDLE",
                                        "dfuDNLOAD-SYNC",   "dfuDNBUSY",   "dfuDNLOAD-IDLE",
                                        "dfuMANIFEST-SYNC", "dfuMANIFEST", "dfuMANIFEST-WAIT-RESET",
                                        "dfuUPLOAD-IDLE",   "dfuERROR"};
    // bState is a raw byte from the device, so values beyond the table do occur; callers must
    // handle null before printing the name.
    if (state < 0 || state > dfu::dfuERROR)
        return nullptr;
    return names[state];
}

void dfu_error(const dfu_options& options, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    emit(options, stderr, format, args);
    va_end(args);
}

void dfu_info(const dfu_options& options, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    emit(options, stdout, format, args);
    va_end(args);
}

// Returns the wait after capping, not the one asked for, so that polling loops can add up the time
// against their limit. Zero returns at once without calling the hook.
unsigned int dfu_sleep(const dfu_options& options, unsigned int ms)
{
    if (ms == 0)
        return 0;
    if (ms > dfu::MaxWaitMs)
        ms = dfu::MaxWaitMs;
    if (options.sleep)
        options.sleep(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    return ms;
}

// Each call that finds the flag set also prints the message, so callers return at once instead of
// asking again. A null cancel pointer means that the run cannot be cancelled.
bool dfu_cancelled(const dfu_options& options)
{
    if (!options.cancel || !options.cancel->load())
        return false;
    dfu_error(options, "Download cancelled");
    return true;
}

// Each abort or clear is followed by a new status read, so the loop ends on what the device
// reports and not on a request having been sent.
int dfu_make_idle(dfu_alt_setting* dif, const dfu_options& options)
{
    dfu_status_reply status;
    for (int round = 0;; round++) {
        if (dfu_cancelled(options))
            return dfu::EX_IOERR;
        const int result = dfu_req_getstatus(dif, &status);
        if (result < 0) {
            dfu_error(options, "error get_status: %s", libusb_error_name(result));
            return dfu::EX_IOERR;
        }
        if (dfu_cancelled(options))
            return dfu::EX_IOERR;
        dfu_sleep(options, status.bwPollTimeout);

        const bool recoverable = status.bState == dfu::dfuDNLOAD_IDLE || status.bState == dfu::dfuUPLOAD_IDLE ||
                                 status.bState == dfu::dfuERROR;
        // Rounds count from 0, so with a limit of 3 the rounds 0, 1 and 2 each send a request and
        // round 3 gives up.
        if (recoverable && round >= dfu::MaxIdleRounds) {
            dfu_error(options, "Device stays in %s after %d tries", dfu_state_name(status.bState), round);
            return dfu::EX_PROTOCOL;
        }
        if (dfu_cancelled(options))
            return dfu::EX_IOERR;
        switch (status.bState) {
        case dfu::appIDLE:
        case dfu::appDETACH:
            dfu_error(options, "Device still in Run-Time Mode!");
            return dfu::EX_PROTOCOL;
        case dfu::dfuDNLOAD_IDLE:
        case dfu::dfuUPLOAD_IDLE:
            if (dfu_req_abort(dif) < 0) {
                dfu_error(options, "can't send DFU_ABORT");
                return dfu::EX_IOERR;
            }
            continue;
        case dfu::dfuERROR:
            if (dfu_req_clrstatus(dif) < 0) {
                dfu_error(options, "error clear_status");
                return dfu::EX_IOERR;
            }
            continue;
        // This break leaves only the switch and reaches the one that ends the loop, whereas the
        // continue statements above start another round.
        default:
            break;
        }
        break;
    }

    // The state can be fine while an old error code is still set. One clear is tried, and a second
    // status that is not OK ends the run.
    if (status.bStatus != dfu::StatusOK) {
        if (dfu_cancelled(options))
            return dfu::EX_IOERR;
        if (dfu_req_clrstatus(dif) < 0) {
            dfu_error(options, "USB communication error");
            return dfu::EX_IOERR;
        }
        if (dfu_cancelled(options))
            return dfu::EX_IOERR;
        if (dfu_req_getstatus(dif, &status) < 0) {
            dfu_error(options, "USB communication error");
            return dfu::EX_IOERR;
        }
        if (status.bStatus != dfu::StatusOK) {
            dfu_error(options, "Status is not OK: %d", status.bStatus);
            return dfu::EX_PROTOCOL;
        }
        if (dfu_cancelled(options))
            return dfu::EX_IOERR;
        dfu_sleep(options, status.bwPollTimeout);
    }
    return dfu::EX_OK;
}
