#pragma once

// Control side of the fake USB bus. The library exports the libusb-1.0 calls as well; a test process loads it
// first (LD_PRELOAD) so that the engine, and any child such as dfu-util, talk to these devices instead of the
// real bus.
//
// A device is described by "key=value" pairs separated by ";":
//   vid, pid, bcd          device descriptor ids (hex)
//   mode                   dfu | runtime
//   dfu_vid, dfu_pid       ids after a run-time device re-enumerates in DFU mode (hex)
//   version                bcdDFUVersion (hex); attrs: bmAttributes (hex); transfer: wTransferSize;
//   fd_len                 length of the functional descriptor (9, 8 or 7); detach_timeout
//   buffer                 bytes the device takes per block (default: transfer)
//   fd_where               intf | config | request | none
//   maxpacket              bMaxPacketSize0; serial, serial_raw=1 (descriptor holds the bytes as they are), no_serial=1
//   alts                   count of alternate settings; alt0, alt1, ... their names; protocol (bInterfaceProtocol)
//   status_poll            bwPollTimeout of status replies outside download and manifestation
//   busy_poll, busy_rounds dfuDNBUSY poll time and rounds per block (-1: never leaves dfuDNBUSY)
//   erase_poll             poll time of block 0 (used instead of busy_poll for it when not 0)
//   manifest_poll, manifest_rounds  the same for dfuMANIFEST; manifest_error=1 ends it in dfuERROR
//   state, status          state and status at plug-in (DFU mode)
//   sticky_status=1        CLRSTATUS leaves a bad status as it was; stuck_error=1: CLRSTATUS does not leave dfuERROR
//   stall=<bRequest>       the device stalls that class request
//   short_status=1         GETSTATUS replies 5 bytes; stall_status=1: GETSTATUS stalls (run-time mode)
//   err_write_after=k      the status after block k reports errWRITE in dfuERROR
//   unplug_at=k            the device leaves the bus when block k arrives
//   vanish_on_reset=1      a USB reset takes the device off the bus
//   open_error=<libusb error>  libusb_open fails with it
//   cost_ms, packet_ms     timing model: real time spent per control transfer and per 64-byte data packet

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

struct fakeusb_setup
{
    int device;
    unsigned char bmRequestType;
    unsigned char bRequest;
    unsigned short wValue;
    unsigned short wIndex;
    unsigned short wLength;
    unsigned int timeout;
    int result;
};

// Empties the bus and every record.
void fakeusb_reset(void);
// Plugs a device in; gives its id (0 or more) or -1 for a bad description.
int fakeusb_add(const char* description);
// Changes keys of a plugged device while code runs.
int fakeusb_configure(int device, const char* description);
void fakeusb_remove(int device);
// Adds to the fake's clock, so that a test's recording sleep counts as time passed for the devices.
void fakeusb_advance_clock(unsigned int ms);

int fakeusb_setup_count(void);
int fakeusb_setup_at(int index, struct fakeusb_setup* setup);
// The payload of each accepted DNLOAD, in order, and the image they form.
int fakeusb_block_count(int device);
int fakeusb_block_at(int device, int index, int* number, int* length);
size_t fakeusb_received(int device, unsigned char* buffer, size_t size);
int fakeusb_resets(int device);
int fakeusb_detaches(int device);
// A device that re-enumerated under other ids keeps its id.
int fakeusb_state(int device);

int fakeusb_violation_count(void);
const char* fakeusb_violation_at(int index);

int fakeusb_open_handles(void);
int fakeusb_claimed_interfaces(void);
// References held by callers (the bus's own are not counted).
int fakeusb_device_references(void);
int fakeusb_open_contexts(void);

// Writes the bus (FAKEUSB_DEVICES) or the records (FAKEUSB_RECORD) to a file, for a child process.
int fakeusb_save_devices(const char* path);
int fakeusb_save_record(const char* path);

#ifdef __cplusplus
}
#endif
