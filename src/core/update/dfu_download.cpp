#include "update/dfu.h"

#include <libusb-1.0/libusb.h>

#include <algorithm>

namespace {

void reportProgress(const dfu_options& options, unsigned int sent, unsigned int total)
{
    if (options.progress)
        options.progress(sent, total);
}

// Polls after a block until the device has taken it; gives 0, a negative libusb-style failure or the run's result.
int pollBlock(dfu_alt_setting* dif, const dfu_options& options, dfu_status_reply& status)
{
    unsigned int busyMs = 0;
    for (;;) {
        if (dfu_cancelled(options))
            return dfu::EX_IOERR;
        const int result = dfu_req_getstatus(dif, &status);
        if (result < 0) {
            dfu_error(options, "Error during download get_status (%s)", libusb_error_name(result));
            return dfu::EX_IOERR;
        }
        if (status.bState == dfu::dfuDNLOAD_IDLE || status.bState == dfu::dfuERROR)
            return 0;
        if (busyMs >= dfu::MaxBusyMs) {
            dfu_error(options, "Device stayed in %s for more than %u s", dfu_state_name(status.bState),
                      dfu::MaxBusyMs / 1000);
            return dfu::EX_PROTOCOL;
        }
        if (dfu_cancelled(options))
            return dfu::EX_IOERR;
        busyMs += dfu_sleep(options, status.bwPollTimeout);
        // A device that asks for no wait still spends a request per poll; count it so the bound holds.
        busyMs += status.bwPollTimeout == 0 ? 1 : 0;
    }
}

int manifest(dfu_alt_setting* dif, const dfu_options& options)
{
    unsigned int busyMs = 0;
    for (;;) {
        if (dfu_cancelled(options))
            return dfu::EX_IOERR;
        dfu_status_reply status;
        const int result = dfu_req_getstatus(dif, &status);
        if (result < 0)
            return result;
        if (dfu_cancelled(options))
            return dfu::EX_IOERR;
        busyMs += dfu_sleep(options, status.bwPollTimeout);

        switch (status.bState) {
        case dfu::dfuMANIFEST_SYNC:
        case dfu::dfuMANIFEST:
            if (busyMs >= dfu::MaxBusyMs) {
                dfu_error(options, "Device stayed in %s for more than %u s", dfu_state_name(status.bState),
                          dfu::MaxBusyMs / 1000);
                return dfu::EX_PROTOCOL;
            }
            // The poll timeout already slept is the device's own estimate; the fixed pause is only for a device
            // that asks for no wait, so that it is not polled without a break.
            if (status.bwPollTimeout == 0) {
                if (dfu_cancelled(options))
                    return dfu::EX_IOERR;
                busyMs += dfu_sleep(options, dfu::ManifestPauseMs);
            }
            continue;
        case dfu::dfuMANIFEST_WAIT_RESET: {
            if (dfu_cancelled(options))
                return dfu::EX_IOERR;
            // A device that has left the bus on this reset has installed the image: that is the normal end.
            const int reset = libusb_reset_device(dif->dev_handle);
            if (reset < 0 && reset != LIBUSB_ERROR_NOT_FOUND)
                dfu_error(options, "error resetting after download (%s)", libusb_error_name(reset));
            return reset;
        }
        default:
            if (status.bState == dfu::dfuERROR || status.bStatus != dfu::StatusOK) {
                dfu_error(options, "Manifestation failed: state %s, status %d",
                          dfu_state_name(status.bState) ? dfu_state_name(status.bState) : "unknown", status.bStatus);
                return dfu::EX_PROTOCOL;
            }
            return 0;
        }
    }
}

} // namespace

int dfu_download_image(dfu_alt_setting* dif, unsigned int xfer_size, const unsigned char* data, unsigned int length,
                       const dfu_options& options)
{
    if (xfer_size == 0) {
        dfu_error(options, "Transfer size must be specified");
        return dfu::EX_USAGE;
    }
    xfer_size = std::min(xfer_size, 0xFFFFu);
    uint16_t block = 0;
    unsigned int sent = 0;
    reportProgress(options, 0, length);

    while (sent < length) {
        const unsigned int chunk = std::min(length - sent, xfer_size);
        if (dfu_cancelled(options))
            return dfu::EX_IOERR;
        const int result = dfu_req_dnload(dif, block, data + sent, uint16_t(chunk));
        block++;
        if (result < 0) {
            dfu_error(options, "Error during download (%s)", libusb_error_name(result));
            return result;
        }
        sent += chunk;

        dfu_status_reply status;
        const int poll = pollBlock(dif, options, status);
        if (poll != 0)
            return poll;
        if (status.bStatus != dfu::StatusOK)
            return -1;
        reportProgress(options, sent, length);
    }

    if (dfu_cancelled(options))
        return dfu::EX_IOERR;
    const int result = dfu_req_dnload(dif, block, nullptr, 0);
    if (result < 0) {
        dfu_error(options, "Error sending completion packet (%s)", libusb_error_name(result));
        return dfu::EX_IOERR;
    }
    return manifest(dif, options);
}
