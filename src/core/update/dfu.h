#pragma once

// The DFU 1.1 flashing engine: plain functions without Qt. A run returns a sysexits code (0 and -5 are success),
// writes its diagnostics to standard error and never ends the process.

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

struct libusb_context;
struct libusb_device;
struct libusb_device_handle;

namespace dfu {

constexpr int EX_OK = 0;
constexpr int EX_USAGE = 64;
constexpr int EX_SOFTWARE = 70;
constexpr int EX_IOERR = 74;
constexpr int EX_PROTOCOL = 76;

constexpr unsigned int RequestTimeoutMs = 5000;
constexpr unsigned int DescriptorTimeoutMs = 1000;
constexpr unsigned int DetachTimeoutValue = 1000;
constexpr unsigned int DetachDelayMs = 5000;
constexpr unsigned int ManifestPauseMs = 1000;
// bwPollTimeout can ask for up to 4.6 hours; no single wait is allowed to block a run that long.
constexpr unsigned int MaxWaitMs = 30000;
constexpr unsigned int MaxBusyMs = 120000;
constexpr int MaxIdleRounds = 10;

constexpr uint16_t QuirkPollTimeout = 1;
constexpr uint16_t QuirkForceDfu11 = 2;
constexpr uint16_t QuirkUtf8Serial = 4;
constexpr uint16_t QuirkDfuseLayout = 8;

enum State : uint8_t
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

struct UsbIds
{
    uint16_t vendor;
    uint16_t product;
};

// The readers' ids in DFU mode.
constexpr UsbIds ReaderDfuIds[] = {{0x1209, 0xDB42}, {0x16D0, 0x123B}, {0x16D0, 0x123C}, {0x16D0, 0x1416},
                                   {0x16D0, 0x1417}, {0x16D0, 0x1414}, {0x16D0, 0x1415}};

constexpr uint8_t StatusOK = 0;
constexpr uint8_t errUNKNOWN = 14;

} // namespace dfu

// How a run sleeps, learns that it is cancelled, reports progress and hands its messages on. Every member may be
// left empty.
struct dfu_options
{
    std::function<void(unsigned int ms)> sleep;
    const std::atomic<bool>* cancel = nullptr;
    std::function<void(unsigned int sent, unsigned int total)> progress;
    std::function<void(const std::string& line)> message;
};

struct dfu_functional_descriptor
{
    uint8_t bLength = 0;
    uint8_t bDescriptorType = 0;
    uint8_t bmAttributes = 0;
    uint16_t wDetachTimeOut = 0;
    uint16_t wTransferSize = 0;
    uint16_t bcdDFUVersion = 0;
};

struct dfuse_segment
{
    uint32_t start = 0;
    uint32_t end = 0;
    uint32_t pagesize = 0;
    uint32_t memtype = 0;
    dfuse_segment* next = nullptr;
};

struct dfu_alt_setting
{
    dfu_functional_descriptor func_dfu;
    uint16_t quirks = 0;
    uint16_t busnum = 0;
    uint16_t devnum = 0;
    uint16_t vendor = 0;
    uint16_t product = 0;
    uint16_t bcdDevice = 0;
    uint8_t cfg = 0;
    uint8_t intf = 0;
    uint8_t altsetting = 0;
    bool dfu_mode = false;
    uint8_t bMaxPacketSize0 = 0;
    char* alt_name = nullptr;
    char* serial_name = nullptr;
    libusb_device* dev = nullptr;
    libusb_device_handle* dev_handle = nullptr;
    dfu_alt_setting* next = nullptr;
    dfuse_segment* mem_layout = nullptr;
};

struct dfu_status_reply
{
    uint8_t bStatus = dfu::errUNKNOWN;
    uint32_t bwPollTimeout = 0;
    uint8_t bState = dfu::dfuERROR;
    uint8_t iString = 0;
};

uint16_t dfu_device_quirks(uint16_t vendor, uint16_t product, uint16_t bcdDevice);
void dfu_free_scan(dfu_alt_setting* list);
void dfu_free_segments(dfuse_segment* list);

int dfu_req_detach(dfu_alt_setting* dif, uint16_t timeout);
int dfu_req_dnload(dfu_alt_setting* dif, uint16_t block, const unsigned char* data, uint16_t length);
int dfu_req_getstatus(dfu_alt_setting* dif, dfu_status_reply* status);
int dfu_req_clrstatus(dfu_alt_setting* dif);
int dfu_req_abort(dfu_alt_setting* dif);
const char* dfu_state_name(int state);

// Message lines: errors to standard error, information to standard output; both also to the options' sink.
void dfu_error(const dfu_options& options, const char* format, ...) __attribute__((format(printf, 2, 3)));
void dfu_info(const dfu_options& options, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Sleeps through the options (capped at dfu::MaxWaitMs); gives the milliseconds slept.
unsigned int dfu_sleep(const dfu_options& options, unsigned int ms);
// True (after writing "Download cancelled") when the run is to stop.
bool dfu_cancelled(const dfu_options& options);

// 0 when the interface is idle, else the run's result.
int dfu_make_idle(dfu_alt_setting* dif, const dfu_options& options);

// 0 when downloaded and manifested, -5 when the device left the bus on the reset that manifestation asked for;
// another negative value for a failed download (the run gives 74); a positive value is the run's result.
int dfu_download_image(dfu_alt_setting* dif, unsigned int xfer_size, const unsigned char* data, unsigned int length,
                       const dfu_options& options = {});

// Gives the segments, or nullptr when the string yields none; *out_of_memory tells an allocation failure apart.
dfuse_segment* dfuse_parse_layout(const char* layout, const dfu_options& options, bool* out_of_memory = nullptr);
dfuse_segment* dfuse_segment_at(dfuse_segment* list, uint32_t address);
void dfuse_fix_gd32vf103_layout(dfu_alt_setting* dif, dfuse_segment* list, const dfu_options& options);
int dfuse_download_image(dfu_alt_setting* list, unsigned int xfer_size, const unsigned char* data, unsigned int length,
                         const dfu_options& options);

int dfu_find_descriptor(const unsigned char* desc_list, int list_len, uint8_t desc_type, unsigned char* buffer,
                        int buffer_size, const dfu_options& options = {});
int dfu_read_string_raw(libusb_device_handle* handle, uint8_t index, unsigned char* buffer, int size,
                        const dfu_options& options = {});
int dfu_read_string_ascii(libusb_device_handle* handle, uint8_t index, char* buffer, int size,
                          const dfu_options& options = {});

// The ids a device in DFU mode must carry: before a detach the caller's, after it those of the readers in DFU mode.
struct dfu_match
{
    int vendor = 0;
    int product = 0;
    bool after_detach = false;
};
// Gives 0 or the run's result; *list receives the interfaces found (head first, last found first).
int dfu_scan_bus(libusb_context* ctx, const dfu_match& match, dfu_alt_setting** list, const dfu_options& options);

int dfu_run(unsigned int mode, int vendorId, int productId, const unsigned char* data, unsigned int length,
            const dfu_options& options = {});
