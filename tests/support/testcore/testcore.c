/* A libretro core for tests, written from libretro.h alone. Its behaviour is chosen through its own core options,
 * and it writes every answer of the host, every call and every input it sees to the file its option names. */
#include <libretro.h>

#include <math.h>
#include <stdarg.h>
#include <stdint.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#define TESTCORE_SAVE_UPDATED_CALLBACK 0x10370
#define TESTCORE_FAST_FORWARDING 0x10031
/* Sent by probe_environment() to log how the host answers a command that it does not know. */
#define TESTCORE_UNKNOWN_COMMAND 0x7777

#define WIDTH 64
#define HEIGHT 32
/* Extra bytes at the end of each row, so that a host which takes the pitch for width times pixel
   size shows a skewed picture. With 2-byte pixels the pitch is 64 * 2 + 16 = 144, with 4-byte
   pixels 272. */
#define PITCH_PADDING 16
#define SAVE_SIZE 8192
#define RTC_SIZE 48
#define SAMPLE_RATE 48000
/* 48000 / 60 = 800 stereo frames per run, whatever rate testcore_fps sets. */
#define FRAMES_PER_RUN (SAMPLE_RATE / 60)

typedef void (*save_updated_t)(void);

static retro_environment_t environment;
static retro_video_refresh_t video;
static retro_audio_sample_batch_t audio_batch;
static retro_input_poll_t input_poll;
static retro_input_state_t input_state;

/* Null until the environment is set and an option names a file; log_line() drops its lines until
   then. */
static FILE *logfile;
/* Holds the option's number unchecked, so it can also be 7, which is no libretro format. */
static unsigned pixel_format = RETRO_PIXEL_FORMAT_RGB565;
/* With "null" the host gets no pointer but a size of 8192; with "empty" it gets a pointer but a
   size of 0. */
static int null_save;
static int expose_rtc;
static int request_shutdown;
static int refuse_load;
static int empty_save;
/* Compared with runs_since_load; 0 or less means that no such change is made. */
static long save_change_run;
/* Starts again at each game load and is not part of a saved state, unlike frame_counter. */
static unsigned runs_since_load;
static double fps = 60.0;
/* Starts at 0 in retro_init(), not at a game load, and is replaced when a state is restored. */
static unsigned frame_counter;
static uint8_t save_ram[SAVE_SIZE];
static int ram_counter;
static uint8_t work_ram[0x2000];
static uint8_t rtc[RTC_SIZE];
/* Allocated by retro_init() and freed by retro_deinit(). It may be null, and retro_run() then
   sends no software frame. */
static uint8_t *frame_buffer;
/* The host's function for reporting a changed save; null when it was not asked for or not given. */
static save_updated_t save_updated;
/* Kept from run to run so that the tone continues smoothly from one audio batch to the next. */
static double phase;
static int button_was_down;
static struct retro_rumble_interface rumble;
static struct retro_camera_callback camera;
static const struct retro_controller_description port0_types[] = {{"Joypad", RETRO_DEVICE_JOYPAD}};
static const struct retro_controller_description port1_types[] = {
    {"Joypad", RETRO_DEVICE_JOYPAD}, {"Light gun", RETRO_DEVICE_SUBCLASS(RETRO_DEVICE_LIGHTGUN, 2)}};
/* The host walks this list until the entry with null types; the numbers count the entries of each
   port's array. */
static const struct retro_controller_info controllers[] = {{port0_types, 1}, {port1_types, 2}, {NULL, 0}};

/* Each line is flushed at once, so the log is complete up to the last call even if the process
   then crashes, hangs or is killed. */
static void log_line(const char *format, ...)
{
    va_list args;
    if (!logfile)
        return;
    va_start(args, format);
    vfprintf(logfile, format, args);
    va_end(args);
    fputc('\n', logfile);
    fflush(logfile);
}

/* An option whose default is NULL starts with its first value, so shutdown is "OFF". The pixel
   format also offers 7, a number that the host has to refuse. */
static struct retro_core_option_v2_definition definitions[] = {
    {"testcore_log", "Log file", NULL, NULL, NULL, NULL, {{"", NULL}, {NULL, NULL}}, ""},
    {"testcore_pixel_format", "Pixel format", NULL, NULL, NULL, NULL,
     {{"0", NULL}, {"1", NULL}, {"2", NULL}, {"7", NULL}, {NULL, NULL}}, "2"},
    {"testcore_save", "Save memory", NULL, NULL, NULL, NULL,
     {{"normal", NULL}, {"null", NULL}, {"empty", NULL}, {"rtc", NULL}, {NULL, NULL}}, "normal"},
    {"testcore_shutdown", "Request shutdown", NULL, NULL, NULL, NULL, {{"OFF", NULL}, {"ON", NULL}, {NULL, NULL}},
     NULL},
    {NULL, NULL, NULL, NULL, NULL, NULL, {{NULL, NULL}}, NULL},
};
/* Read at each game load, undeclared (the host answers what tests saved): "testcore_load" ("refuse" makes the load
 * fail), "testcore_save_change" (the run after load that changes the save and reports it), "testcore_fps",
 * "testcore_ram_counter" ("ON": work RAM mapped at 0xC000 whose first byte counts the runs since load). Read at
 * init: "testcore_announce_saves" ("OFF": the save-updated function is never asked for, as with most cores). */
static struct retro_core_options_v2 options = {NULL, definitions};

/* Gives NULL both when the host does not know the key and when it knows it without a value, so
   callers must check. The string belongs to the host and is used at once, not kept. */
static const char *variable(const char *key)
{
    struct retro_variable var = {key, NULL};
    if (!environment(RETRO_ENVIRONMENT_GET_VARIABLE, &var))
        return NULL;
    return var.value;
}

/* The other shapes of registration, chosen by the undeclared option "testcore_options" read before registering:
 * "v2_categories", "v2_intl" (the same set with a translation), "v1" and "v0"; anything else registers the plain
 * set above. Each carries the four options above so the core behaves the same under every shape. */
static struct retro_core_option_v2_category categorized_categories[] = {
    {"system", "Machine", "The machine's own settings."},
    {"video", "Video", "How frames are drawn."},
    {"parallel_rdp_extra", "Hidden", "Never shown."},
    {"input", "Controllers", "Controller settings."},
    {NULL, NULL, NULL},
};
/* Holds awkward cases for a host's option list: two keys that differ only in case, an option
   without a category, one in a category that the list above calls hidden, markup in an info text,
   and value labels that differ from the values. */
static struct retro_core_option_v2_definition categorized_definitions[] = {
    {"testcore_log", "Log file", NULL, NULL, NULL, "system", {{"", NULL}, {NULL, NULL}}, ""},
    {"testcore_pixel_format", "Pixel format", NULL, "<i>RetroArch</i> draws in this format.", NULL, "video",
     {{"0", NULL}, {"1", NULL}, {"2", NULL}, {"7", NULL}, {NULL, NULL}}, "2"},
    {"testcore_save", "save memory", NULL, NULL, NULL, "system",
     {{"normal", "x"}, {"null", "enabled"}, {"empty", NULL}, {"rtc", NULL}, {NULL, NULL}}, "normal"},
    {"testcore_shutdown", "Request shutdown", NULL, NULL, NULL, "system",
     {{"OFF", NULL}, {"ON", NULL}, {NULL, NULL}}, NULL},
    {"testcore_ThreadedRenderer", "Threaded", NULL, NULL, NULL, "system", {{"a", NULL}, {NULL, NULL}}, "a"},
    {"testcore_cbutton", "C buttons", NULL, NULL, NULL, "input", {{"a", NULL}, {NULL, NULL}}, "a"},
    {"testcore_alt-map", "Alternative map", NULL, NULL, NULL, "input", {{"a", NULL}, {NULL, NULL}}, "a"},
    {"testcore_threadedrenderer", "Lower-case threaded", NULL, NULL, NULL, "system",
     {{"a", NULL}, {"b", NULL}, {NULL, NULL}}, "a"},
    {"testcore_rdp", "In a hidden category", NULL, NULL, NULL, "parallel_rdp_extra", {{"a", NULL}, {NULL, NULL}},
     "a"},
    {"testcore_uncategorized", "Without category", NULL, NULL, NULL, NULL, {{"a", NULL}, {NULL, NULL}}, "a"},
    {"mgba_gb_colors", "Palette", NULL, "The colours of a monochrome game.", NULL, "video",
     {{"grey", "Grey"}, {"green", "Green"}, {NULL, NULL}}, "grey"},
    {"testcore_pad", "Pad type", NULL, NULL, NULL, "input", {{"one", NULL}, {"two", NULL}, {NULL, NULL}}, "one"},
    {NULL, NULL, NULL, NULL, NULL, NULL, {{NULL, NULL}}, NULL},
};
static struct retro_core_options_v2 categorized_options = {categorized_categories, categorized_definitions};
/* Incomplete on purpose of the format: a NULL text has no translation, and the host falls back to
   the English set. One category is missing here altogether. */
static struct retro_core_option_v2_category translated_categories[] = {
    {"system", NULL, "Die Einstellungen der Maschine."},
    {"video", "Bild", "Wie Bilder gezeichnet werden."},
    {"input", "Steuerung", NULL},
    {NULL, NULL, NULL},
};
static struct retro_core_option_v2_definition translated_definitions[] = {
    {"testcore_log", "Protokolldatei", NULL, NULL, NULL, "system", {{"", NULL}, {NULL, NULL}}, ""},
    {"testcore_pixel_format", NULL, NULL, NULL, NULL, "video",
     {{"0", NULL}, {"1", NULL}, {"2", NULL}, {"7", NULL}, {NULL, NULL}}, "2"},
    {"testcore_save", "Speicher", NULL, NULL, NULL, "system",
     {{"normal", "Normal"}, {"null", NULL}, {"empty", NULL}, {"rtc", NULL}, {NULL, NULL}}, "normal"},
    {"testcore_shutdown", "Beenden", NULL, NULL, NULL, "system", {{"OFF", NULL}, {"ON", NULL}, {NULL, NULL}}, NULL},
    {"testcore_ThreadedRenderer", "Threaded", NULL, NULL, NULL, "system", {{"a", NULL}, {NULL, NULL}}, "a"},
    {"testcore_cbutton", "C buttons", NULL, NULL, NULL, "input", {{"a", NULL}, {NULL, NULL}}, "a"},
    {"testcore_alt-map", "Alternative map", NULL, NULL, NULL, "input", {{"a", NULL}, {NULL, NULL}}, "a"},
    {"testcore_threadedrenderer", "Kleingeschrieben", NULL, NULL, NULL, "system",
     {{"a", NULL}, {"b", NULL}, {NULL, NULL}}, "a"},
    {"testcore_rdp", "Versteckt", NULL, NULL, NULL, "parallel_rdp_extra", {{"a", NULL}, {NULL, NULL}}, "a"},
    {"testcore_uncategorized", "Ohne Kategorie", NULL, NULL, NULL, NULL, {{"a", NULL}, {NULL, NULL}}, "a"},
    {"mgba_gb_colors", "Farbpalette", NULL, "Die Farben eines einfarbigen Spiels.", NULL, "video",
     {{"grey", "Grau"}, {"green", "Gruen"}, {NULL, NULL}}, "grey"},
    {"testcore_pad", "Padtyp", NULL, NULL, NULL, "input", {{"one", "Eins"}, {"two", "Zwei"}, {NULL, NULL}}, "one"},
    {NULL, NULL, NULL, NULL, NULL, NULL, {{NULL, NULL}}, NULL},
};
static struct retro_core_options_v2 translated_options = {translated_categories, translated_definitions};
/* The English set comes first and the translation second; the host matches the two by key. */
static struct retro_core_options_v2_intl intl_options = {&categorized_options, &translated_options};
static struct retro_core_option_definition v1_definitions[] = {
    {"testcore_log", "Log file", NULL, {{"", NULL}, {NULL, NULL}}, ""},
    {"testcore_pixel_format", "Pixel format", "How frames are drawn.",
     {{"0", NULL}, {"1", NULL}, {"2", NULL}, {"7", NULL}, {NULL, NULL}}, "2"},
    {"testcore_save", "Save memory", NULL, {{"normal", NULL}, {"null", NULL}, {"empty", NULL}, {"rtc", NULL},
                                             {NULL, NULL}}, "normal"},
    {"testcore_shutdown", "Request shutdown", NULL, {{"OFF", NULL}, {"ON", NULL}, {NULL, NULL}}, NULL},
    {NULL, NULL, NULL, {{NULL, NULL}}, NULL},
};
/* The NULL stands for "no translation", so the host uses the English definitions. */
static struct retro_core_options_intl v1_options = {v1_definitions, NULL};
/* The oldest shape packs the label and the values into one string and takes the first value as the
   default. This is why 2 leads the pixel formats, matching the default in the other shapes. */
static const struct retro_variable v0_variables[] = {
    {"testcore_log", "Log file; "},
    {"testcore_pixel_format", "Pixel format; 2|0|1|7"},
    {"testcore_save", "Save memory; normal|null|empty|rtc"},
    {"testcore_shutdown", "Request shutdown; OFF|ON"},
    {NULL, NULL},
};

/* The shape is asked for before anything is registered, so the host must answer for a key that it
   has not been told about. Without an answer the plain set is registered. */
static void register_options(void)
{
    const char *shape = variable("testcore_options");
    if (!shape)
        shape = "";
    if (strcmp(shape, "v2_categories") == 0)
        environment(RETRO_ENVIRONMENT_SET_CORE_OPTIONS_V2, &categorized_options);
    else if (strcmp(shape, "v2_intl") == 0)
        environment(RETRO_ENVIRONMENT_SET_CORE_OPTIONS_V2_INTL, &intl_options);
    else if (strcmp(shape, "v1") == 0)
        environment(RETRO_ENVIRONMENT_SET_CORE_OPTIONS_INTL, &v1_options);
    else if (strcmp(shape, "v0") == 0)
        environment(RETRO_ENVIRONMENT_SET_VARIABLES, (void *)v0_variables);
    else
        environment(RETRO_ENVIRONMENT_SET_CORE_OPTIONS_V2, &options);
}

/* Any format but XRGB8888 counts as 2 bytes, the invalid 7 included. The size of frame_buffer and
   the pitch both come from here, so pixel_format must not change between retro_init() and the last
   frame drawn. */
static unsigned bytes_per_pixel(void)
{
    return pixel_format == RETRO_PIXEL_FORMAT_XRGB8888 ? 4 : 2;
}

static void probe_play_state(void)
{
    /* Start values that a host is unlikely to give, so that the log shows whether it wrote the
       structure at all. */
    struct retro_throttle_state throttle = {99, -1.0f};
    bool flag = false;
    bool ok = environment(RETRO_ENVIRONMENT_GET_THROTTLE_STATE, &throttle);
    log_line("env GET_THROTTLE_STATE %d mode=%u rate=%.3f", ok, throttle.mode, throttle.rate);
    ok = environment(TESTCORE_FAST_FORWARDING, &flag);
    log_line("env FAST_FORWARDING %d value=%d", ok, flag);
    flag = false;
    ok = environment(RETRO_ENVIRONMENT_GET_VARIABLE_UPDATE, &flag);
    log_line("env GET_VARIABLE_UPDATE %d value=%d", ok, flag);
}

/* The second port is logged only while something on it is held, so the run lines of one-player tests stay as they
 * are. */
static void log_second_port(void)
{
    /* Id 256 asks for all buttons at once, one bit per button id. The single button is asked for
       as well, so that both ways of reading show up. */
    const int16_t mask = input_state(1, RETRO_DEVICE_JOYPAD, 0, 256);
    const int16_t a = input_state(1, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_A);
    if (mask || a)
        log_line("port1 input mask=%d a=%d", mask, a);
}

/* The host calls this with a camera picture. Only the first pixel is logged, or 0 if there is no
   buffer. */
static void camera_frame(const uint32_t *buffer, unsigned width, unsigned height, size_t pitch)
{
    log_line("camera_frame %u %u %u first=%08x", width, height, (unsigned)pitch, buffer ? buffer[0] : 0u);
}

/* Asks the host one question after another and logs the return value and what was written back. It
   runs inside retro_init(), after the options are read, because it announces the chosen pixel
   format. The rumble, camera and save functions obtained here are kept in static variables for
   later runs. */
static void probe_environment(void)
{
    bool flag = false;
    unsigned number = 0;
    float rate = 0;
    const char *text = NULL;
    bool ok;
    /* Logged as "(empty)" for an empty string and "(null)" for no value, which a plain %s would
       not keep apart. */
    struct retro_variable var = {"testcore_empty", NULL};
    /* This and the next structure carry no function, to see how the host takes a null callback.
       retro_init() registers the real ones afterwards. */
    struct retro_frame_time_callback frame_time = {NULL, 16667};
    struct retro_audio_buffer_status_callback buffer_status = {NULL};
    enum retro_pixel_format format = (enum retro_pixel_format)pixel_format;

    ok = environment(RETRO_ENVIRONMENT_GET_OVERSCAN, &flag);
    log_line("env GET_OVERSCAN %d value=%d", ok, flag);
    ok = environment(RETRO_ENVIRONMENT_GET_CAN_DUPE, &flag);
    log_line("env GET_CAN_DUPE %d value=%d", ok, flag);
    ok = environment(RETRO_ENVIRONMENT_GET_SYSTEM_DIRECTORY, &text);
    log_line("env GET_SYSTEM_DIRECTORY %d value=%s", ok, text ? text : "(null)");
    {
        /* The first pointer is kept over the second request and then printed, which shows whether
           the host's string is still intact after another call. */
        const char *system = text;
        ok = environment(RETRO_ENVIRONMENT_GET_SAVE_DIRECTORY, &text);
        log_line("env GET_SAVE_DIRECTORY %d value=%s", ok, text ? text : "(null)");
        log_line("env SYSTEM_DIRECTORY_AFTER %s", system ? system : "(null)");
    }
    ok = environment(RETRO_ENVIRONMENT_SET_PIXEL_FORMAT, &format);
    log_line("env SET_PIXEL_FORMAT %d value=%u", ok, pixel_format);
    ok = environment(RETRO_ENVIRONMENT_GET_LANGUAGE, &number);
    log_line("env GET_LANGUAGE %d value=%u", ok, number);
    number = 0;
    ok = environment(RETRO_ENVIRONMENT_GET_CORE_OPTIONS_VERSION, &number);
    log_line("env GET_CORE_OPTIONS_VERSION %d value=%u", ok, number);
    ok = environment(RETRO_ENVIRONMENT_GET_VARIABLE, &var);
    log_line("env GET_VARIABLE testcore_empty %d value=%s", ok, var.value ? (*var.value ? var.value : "(empty)")
                                                                           : "(null)");
    ok = environment(RETRO_ENVIRONMENT_GET_PERF_INTERFACE, NULL);
    log_line("env GET_PERF_INTERFACE %d", ok);
    /* If the host refuses, the function pointer stays null and retro_run() skips the rumble. */
    ok = environment(RETRO_ENVIRONMENT_GET_RUMBLE_INTERFACE, &rumble);
    log_line("env GET_RUMBLE_INTERFACE %d set=%d", ok, rumble.set_rumble_state != NULL);
    /* The caps field is a bit set, so the buffer type is shifted into place. The core fills in the
       size and the frame function, the host start and stop. */
    camera.caps = 1 << RETRO_CAMERA_BUFFER_RAW_FRAMEBUFFER;
    camera.width = 128;
    camera.height = 112;
    camera.frame_raw_framebuffer = camera_frame;
    ok = environment(RETRO_ENVIRONMENT_GET_CAMERA_INTERFACE, &camera);
    log_line("env GET_CAMERA_INTERFACE %d start=%d stop=%d", ok, camera.start != NULL, camera.stop != NULL);
    ok = environment(RETRO_ENVIRONMENT_SET_FRAME_TIME_CALLBACK, &frame_time);
    log_line("env SET_FRAME_TIME_CALLBACK_NULL %d", ok);
    ok = environment(RETRO_ENVIRONMENT_SET_AUDIO_BUFFER_STATUS_CALLBACK, &buffer_status);
    log_line("env SET_AUDIO_BUFFER_STATUS_CALLBACK_NULL %d", ok);
    flag = false;
    ok = environment(RETRO_ENVIRONMENT_GET_INPUT_BITMASKS, NULL);
    log_line("env GET_INPUT_BITMASKS %d", ok);
    number = 0;
    ok = environment(RETRO_ENVIRONMENT_GET_AUDIO_VIDEO_ENABLE, &number);
    log_line("env GET_AUDIO_VIDEO_ENABLE %d value=%u", ok, number);
    ok = environment(RETRO_ENVIRONMENT_GET_TARGET_REFRESH_RATE, &rate);
    log_line("env GET_TARGET_REFRESH_RATE %d value=%.1f", ok, rate);
    /* When this is skipped, save_updated keeps the NULL from retro_init(), and saves change
       without a report. */
    text = variable("testcore_announce_saves");
    if (text && strcmp(text, "OFF") == 0) {
        log_line("env SET_SAVE_UPDATED_CALLBACK skipped");
    } else {
        ok = environment(TESTCORE_SAVE_UPDATED_CALLBACK, &save_updated);
        log_line("env SET_SAVE_UPDATED_CALLBACK %d set=%d", ok, save_updated != NULL);
    }
    ok = environment(TESTCORE_UNKNOWN_COMMAND, &flag);
    log_line("env UNKNOWN %d", ok);
}

static void frame_time_callback(retro_usec_t usec)
{
    log_line("frame_time %lld", (long long)usec);
}

static void buffer_status_callback(bool active, unsigned occupancy, bool underrun)
{
    log_line("audio_buffer_status %d %u %d", active, occupancy, underrun);
}

/* The order matters: the callback is stored first because everything after it asks the host, the
   options are registered before the log's name is read, and the call itself is logged last, once
   there is a file to write to. */
void retro_set_environment(retro_environment_t cb)
{
    unsigned version = 0;
    const char *path;
    environment = cb;
    environment(RETRO_ENVIRONMENT_GET_CORE_OPTIONS_VERSION, &version);
    register_options();
    path = variable("testcore_log");
    /* A file already open is kept if the host calls this again. Appending preserves the lines of
       an earlier session that used the same file. */
    if (!logfile && path && *path)
        logfile = fopen(path, "a");
    log_line("retro_set_environment");
}

void retro_set_video_refresh(retro_video_refresh_t cb)
{
    video = cb;
    log_line("retro_set_video_refresh");
}

void retro_set_audio_sample(retro_audio_sample_t cb)
{
    (void)cb;
    log_line("retro_set_audio_sample");
}

void retro_set_audio_sample_batch(retro_audio_sample_batch_t cb)
{
    audio_batch = cb;
    log_line("retro_set_audio_sample_batch");
}

void retro_set_input_poll(retro_input_poll_t cb)
{
    input_poll = cb;
    log_line("retro_set_input_poll");
}

void retro_set_input_state(retro_input_state_t cb)
{
    input_state = cb;
    log_line("retro_set_input_state");
}

/* VISTREL_TESTCORE_INIT makes retro_init fail as a broken core would: "crash" raises SIGSEGV, "spin" never returns
 * and keeps a processor busy. */
static void init_fault(void)
{
    const char *value = getenv("VISTREL_TESTCORE_INIT");
    /* Volatile, so that the compiler has to keep the endless loop and its work. */
    volatile unsigned long turns = 0;
    if (!value)
        return;
    if (strcmp(value, "crash") == 0) {
        log_line("init crash");
        raise(SIGSEGV);
    }
    if (strcmp(value, "spin") == 0) {
        log_line("init spin");
        for (;;)
            ++turns;
    }
}

/* Resets what belongs to one session, reads the options and then probes the host. The frame buffer
   comes last because its size depends on the pixel format option. */
void retro_init(void)
{
    const char *value;
    struct retro_frame_time_callback frame_time = {frame_time_callback, 16667};
    struct retro_audio_buffer_status_callback buffer_status = {buffer_status_callback};
    frame_counter = 0;
    button_was_down = 0;
    phase = 0;
    save_updated = NULL;
    log_line("retro_init");
    init_fault();
    value = variable("testcore_pixel_format");
    log_line("option testcore_pixel_format=%s", value ? value : "(null)");
    /* Without an answer the format stays as it was, RGB565 at first. */
    if (value)
        pixel_format = (unsigned)atoi(value);
    value = variable("testcore_save");
    log_line("option testcore_save=%s", value ? value : "(null)");
    null_save = value && strcmp(value, "null") == 0;
    empty_save = value && strcmp(value, "empty") == 0;
    expose_rtc = value && strcmp(value, "rtc") == 0;
    value = variable("testcore_shutdown");
    log_line("option testcore_shutdown=%s", value ? value : "(null)");
    request_shutdown = value && strcmp(value, "ON") == 0;
    probe_environment();
    environment(RETRO_ENVIRONMENT_SET_CONTROLLER_INFO, (void *)controllers);
    /* Replaces the null callbacks that probe_environment() sent. The reference time of 16667
       microseconds is one frame at 60 Hz. */
    environment(RETRO_ENVIRONMENT_SET_FRAME_TIME_CALLBACK, &frame_time);
    environment(RETRO_ENVIRONMENT_SET_AUDIO_BUFFER_STATUS_CALLBACK, &buffer_status);
    /* HEIGHT rows of one pitch each: 32 * 144 = 4608 bytes with 2-byte pixels. */
    frame_buffer = calloc(HEIGHT, WIDTH * bytes_per_pixel() + PITCH_PADDING);
}

void retro_deinit(void)
{
    log_line("retro_deinit");
    free(frame_buffer);
    frame_buffer = NULL;
    if (logfile)
        fclose(logfile);
    /* Lets a later retro_set_environment() open the log again, and turns log_line() into a no-op
       until then. */
    logfile = NULL;
}

unsigned retro_api_version(void)
{
    log_line("retro_api_version");
    return RETRO_API_VERSION;
}

void retro_get_system_info(struct retro_system_info *info)
{
    log_line("retro_get_system_info");
    memset(info, 0, sizeof(*info));
    info->library_name = "Vistrel test core";
    info->library_version = "1";
    info->valid_extensions = "gb|gbc";
    /* The host may therefore pass the game's contents in memory instead of a path that the core
       has to open. */
    info->need_fullpath = false;
}

void retro_get_system_av_info(struct retro_system_av_info *info)
{
    log_line("retro_get_system_av_info");
    memset(info, 0, sizeof(*info));
    info->geometry.base_width = WIDTH;
    info->geometry.base_height = HEIGHT;
    info->geometry.max_width = WIDTH;
    info->geometry.max_height = HEIGHT;
    info->geometry.aspect_ratio = 2.0f;
    /* Set by retro_load_game(), so the rate of a game is known only after it has been loaded. */
    info->timing.fps = fps;
    info->timing.sample_rate = SAMPLE_RATE;
}

void retro_set_controller_port_device(unsigned port, unsigned device)
{
    log_line("retro_set_controller_port_device %u %u", port, device);
}

/* Only logged: the counters and the save memory keep their values. */
void retro_reset(void) { log_line("retro_reset"); }

/* Fills every byte, the row padding included, with a pattern that moves by one per frame. In frame
   2, byte 5 of row 1 is 2 + 5 + 3 = 10. The frame counter is not advanced here. */
static void draw_and_send(void)
{
    const unsigned pitch = WIDTH * bytes_per_pixel() + PITCH_PADDING;
    unsigned y;
    for (y = 0; y < HEIGHT; ++y) {
        unsigned x;
        for (x = 0; x < pitch; ++x)
            frame_buffer[y * pitch + x] = (uint8_t)(frame_counter + x + 3 * y);
    }
    video(frame_buffer, WIDTH, HEIGHT, pitch);
    /* The host must have taken its own copy: the buffer changes at once. */
    memset(frame_buffer, 0xEE, (size_t)pitch * HEIGHT);
}

/* A core call that never returns: VISTREL_TESTCORE_HANG names where ("serialize", "run", or "run-video", which keeps
 * sending frames while it hangs), and the hang starts once the file VISTREL_TESTCORE_HANG_TRIGGER exists. */
static int hang_armed(const char *where)
{
    const char *value = getenv("VISTREL_TESTCORE_HANG");
    const char *trigger = getenv("VISTREL_TESTCORE_HANG_TRIGGER");
    /* Only the length of where is compared, so the value "run-video" also matches "run", while
       "run" does not match "run-video". The trigger file is looked for at every call, so a hang
       can start in the middle of a game. */
    return value && trigger && strncmp(value, where, strlen(where)) == 0 && access(trigger, F_OK) == 0;
}

static void hang(int send_frames)
{
    /* Ten milliseconds between turns keep the processor idle, unlike the spin in init_fault(), and
       limit the frames sent to about 100 a second. */
    const struct timespec pause = {0, 10 * 1000 * 1000};
    log_line("hang");
    for (;;) {
        if (send_frames && frame_buffer)
            draw_and_send();
        nanosleep(&pause, NULL);
    }
}

/* VISTREL_TESTCORE_GL, read at game load, asks for an OpenGL context and names the colour ("RRGGBB") each frame
 * clears the host's framebuffer to; no software frame is sent then. */
#define TESTCORE_GL_FRAMEBUFFER 0x8D40
#define TESTCORE_GL_COLOR_BUFFER_BIT 0x4000
typedef void (*gl_bind_framebuffer_t)(unsigned target, unsigned framebuffer);
typedef void (*gl_viewport_t)(int x, int y, int width, int height);
typedef void (*gl_clear_color_t)(float red, float green, float blue, float alpha);
typedef void (*gl_clear_t)(unsigned mask);
typedef void (*gl_finish_t)(void);

/* Static because the host writes its own functions into it, and these are used long after the
   request. */
static struct retro_hw_render_callback hw_render;
static int gl_mode;
static float gl_colour[3];
static gl_bind_framebuffer_t gl_bind_framebuffer;
static gl_viewport_t gl_viewport;
static gl_clear_color_t gl_clear_color;
static gl_clear_t gl_clear;
static gl_finish_t gl_finish;

/* The host calls this when the OpenGL context is ready, which may happen again after the context
   was lost. The functions are looked up each time, and the log shows 1 only if all five were
   found. */
static void gl_context_reset(void)
{
    gl_bind_framebuffer = (gl_bind_framebuffer_t)hw_render.get_proc_address("glBindFramebuffer");
    gl_viewport = (gl_viewport_t)hw_render.get_proc_address("glViewport");
    gl_clear_color = (gl_clear_color_t)hw_render.get_proc_address("glClearColor");
    gl_clear = (gl_clear_t)hw_render.get_proc_address("glClear");
    gl_finish = (gl_finish_t)hw_render.get_proc_address("glFinish");
    log_line("gl_context_reset %d", gl_bind_framebuffer && gl_viewport && gl_clear_color && gl_clear && gl_finish);
}

static void gl_context_destroy(void)
{
    log_line("gl_context_destroy");
}

static void request_gl_context(void)
{
    const char *value = getenv("VISTREL_TESTCORE_GL");
    unsigned long rgb;
    bool ok;
    /* Stays set even if the host refuses the context below; gl_draw() then sends only null frames. */
    gl_mode = value && *value;
    if (!gl_mode)
        return;
    rgb = strtoul(value, NULL, 16);
    /* Each byte is scaled to the range 0 to 1: "FF8000" becomes 1.0, about 0.502 and 0. */
    gl_colour[0] = (float)((rgb >> 16) & 0xFF) / 255.0f;
    gl_colour[1] = (float)((rgb >> 8) & 0xFF) / 255.0f;
    gl_colour[2] = (float)(rgb & 0xFF) / 255.0f;
    memset(&hw_render, 0, sizeof(hw_render));
    hw_render.context_type = RETRO_HW_CONTEXT_OPENGL;
    hw_render.context_reset = gl_context_reset;
    hw_render.context_destroy = gl_context_destroy;
    hw_render.bottom_left_origin = true;
    ok = environment(RETRO_ENVIRONMENT_SET_HW_RENDER, &hw_render);
    log_line("env SET_HW_RENDER %d", ok);
}

static void gl_draw(void)
{
    /* Without a context yet, or without the host's framebuffer function, a null frame with pitch 0
       repeats the previous picture. */
    if (!gl_bind_framebuffer || !hw_render.get_current_framebuffer) {
        video(NULL, WIDTH, HEIGHT, 0);
        return;
    }
    /* Asked for in every frame, since the host may use another framebuffer each time. */
    gl_bind_framebuffer(TESTCORE_GL_FRAMEBUFFER, (unsigned)hw_render.get_current_framebuffer());
    gl_viewport(0, 0, WIDTH, HEIGHT);
    gl_clear_color(gl_colour[0], gl_colour[1], gl_colour[2], 1.0f);
    gl_clear(TESTCORE_GL_COLOR_BUFFER_BIT);
    /* Waits until the clear is done, so the host finds a finished picture. */
    gl_finish();
    /* This special pointer says that the picture is in the host's framebuffer and not in memory. */
    video(RETRO_HW_FRAME_BUFFER_VALID, WIDTH, HEIGHT, 0);
}

/* One frame: input is polled and logged, the save and the work RAM change as the options ask, then
   one picture and one audio batch go out. The order fixes the order of the lines in the log. */
void retro_run(void)
{
    int16_t samples[FRAMES_PER_RUN * 2];
    unsigned i;
    int16_t mask;
    /* The prefix match lets both hang modes in, and the second test decides whether frames go on
       being sent. hang() does not return. */
    if (hang_armed("run"))
        hang(hang_armed("run-video"));
    /* Has to come before the input is read, since the host takes its new input at this point. */
    input_poll();
    mask = input_state(0, RETRO_DEVICE_JOYPAD, 0, 256);
    log_line("run %u input mask=%d a=%d", frame_counter, mask,
             input_state(0, RETRO_DEVICE_JOYPAD, 0, RETRO_DEVICE_ID_JOYPAD_A));
    log_second_port();
    probe_play_state();
    ++runs_since_load;
    /* Only the low byte is kept, so the counter goes from 255 to 0 at run 256. */
    if (ram_counter)
        work_ram[0] = (uint8_t)runs_since_load;
    /* The test for equality makes this happen once per load. With a value of 3, the third run
       changes byte 3; the XOR with a value other than 0 guarantees a real change. */
    if (save_change_run > 0 && runs_since_load == (unsigned long)save_change_run) {
        save_ram[runs_since_load % SAVE_SIZE] ^= 0x5A;
        log_line("save_changed");
        if (save_updated)
            save_updated();
    }
    /* Acts on the press alone: a button held over several runs changes one byte and rumbles once. */
    if ((mask & (1 << RETRO_DEVICE_ID_JOYPAD_A)) && !button_was_down) {
        save_ram[frame_counter % SAVE_SIZE] ^= 0xFF;
        if (save_updated)
            save_updated();
        if (rumble.set_rumble_state)
            rumble.set_rumble_state(0, RETRO_RUMBLE_STRONG, 0x8000);
    }
    button_was_down = (mask & (1 << RETRO_DEVICE_ID_JOYPAD_A)) != 0;
    /* Repeated in every run until the host stops calling, and the rest of the run goes on as
       usual. */
    if (request_shutdown)
        environment(RETRO_ENVIRONMENT_SHUTDOWN, NULL);
    if (gl_mode)
        gl_draw();
    else if (frame_buffer)
        draw_and_send();
    for (i = 0; i < FRAMES_PER_RUN; ++i) {
        const int16_t value = (int16_t)(8000.0 * sin(phase));
        /* A 1000 Hz tone takes 48 samples per cycle. The 800 samples of a run are 16 2/3 cycles,
           so a phase that began at 0 each time would click. */
        phase += 2.0 * 3.14159265358979 * 1000.0 / SAMPLE_RATE;
        samples[2 * i] = value;
        samples[2 * i + 1] = value;
    }
    audio_batch(samples, FRAMES_PER_RUN);
    /* Advanced last, so the first run is logged and drawn as number 0. */
    ++frame_counter;
}

/* The state is the frame counter (4 bytes, host order) followed by the save memory. The variable
 * VISTREL_TESTCORE_SERIALIZE, read at each call, makes the calls misbehave: "size0" reports no state, "fail" refuses
 * to serialise, "unserialize-fail" refuses every state, "ignore-size" reads a whole state whatever the size given. A
 * shorter state is accepted as far as it goes. */
#define STATE_SIZE (sizeof(unsigned) + SAVE_SIZE)

static int serialize_mode(const char *mode)
{
    const char *value = getenv("VISTREL_TESTCORE_SERIALIZE");
    return value && strcmp(value, mode) == 0;
}

/* Normally 4 + 8192 = 8196 bytes. */
size_t retro_serialize_size(void) { return serialize_mode("size0") ? 0 : STATE_SIZE; }

bool retro_serialize(void *data, size_t size)
{
    if (hang_armed("serialize"))
        hang(0);
    /* A larger buffer is accepted, but only its first STATE_SIZE bytes are written. */
    if (size < STATE_SIZE || serialize_mode("fail"))
        return false;
    memcpy(data, &frame_counter, sizeof(unsigned));
    memcpy((uint8_t *)data + sizeof(unsigned), save_ram, SAVE_SIZE);
    return true;
}

/* Restores the frame counter and as much save memory as the state holds. A state of 100 bytes
   gives the counter and 96 save bytes, and the rest of the save stays as it was. Less than the
   counter's 4 bytes is refused before anything is changed. */
bool retro_unserialize(const void *data, size_t size)
{
    if (serialize_mode("unserialize-fail"))
        return false;
    if (serialize_mode("ignore-size"))
        size = STATE_SIZE;
    if (size < sizeof(unsigned))
        return false;
    memcpy(&frame_counter, data, sizeof(unsigned));
    size -= sizeof(unsigned);
    memcpy(save_ram, (const uint8_t *)data + sizeof(unsigned), size < SAVE_SIZE ? size : SAVE_SIZE);
    return true;
}

void retro_cheat_reset(void) { log_line("retro_cheat_reset"); }

void retro_cheat_set(unsigned index, bool enabled, const char *code)
{
    log_line("retro_cheat_set %u %d %s", index, enabled, code ? code : "(null)");
}

/* The null pointers are filled in by retro_load_game(). In the first entry the mask 0xE000 picks
   addresses 0x0000 to 0x1FFF, and the length 0x0800 repeats the same bytes through that range:
   0x0805 reads byte 5. */
static struct retro_memory_descriptor descriptors[] = {
    {0, NULL, 0, 0x0000, 0xE000, 0, 0x0800, NULL},
    {0, NULL, 0, 0x8000, 0, 0, 0x8000, NULL},
};
/* First, so that its range wins over the wide second descriptor above. */
static struct retro_memory_descriptor counter_descriptors[] = {
    {0, NULL, 0, 0xC000, 0, 0, sizeof(work_ram), NULL},
    {0, NULL, 0, 0x0000, 0xE000, 0, 0x0800, NULL},
    {0, NULL, 0, 0x8000, 0, 0, 0x8000, NULL},
};

/* Copies no more than the save memory holds. Shorter data leaves the remaining bytes unchanged,
   and a null pointer is only logged. */
void retro_load_external_save(struct retro_game_info *game, char *data, unsigned size)
{
    (void)game;
    log_line("retro_load_external_save %u", size);
    if (data)
        memcpy(save_ram, data, size < SAVE_SIZE ? size : SAVE_SIZE);
}

/* VISTREL_TESTCORE_LEAK, read at game load, names a number of bytes the core allocates and loses: a known leak for
 * the leak checker to find. */
static void *volatile leaked_block;

/* A missing, zero or non-numeric value leaks nothing. Going through the volatile pointer keeps the
   compiler from dropping the allocation. */
static void leak_at_load(void)
{
    const char *value = getenv("VISTREL_TESTCORE_LEAK");
    const size_t size = value ? (size_t)strtoul(value, NULL, 10) : 0;
    if (size == 0)
        return;
    leaked_block = malloc(size);
    if (leaked_block)
        memset(leaked_block, 0x5A, size);
    /* Drops the only pointer to the block, so that a leak checker sees it as unreachable. */
    leaked_block = NULL;
    log_line("leaked %u", (unsigned)size);
}

/* Reads its options afresh for each game, so one process can load games under different settings.
   The save memory is not cleared and keeps what an earlier game or retro_load_external_save() left
   there. The map structure lives only during this call, while the descriptor arrays it points to
   are static. */
bool retro_load_game(const struct retro_game_info *game)
{
    struct retro_memory_map map = {descriptors, 2};
    const char *value;
    descriptors[0].ptr = save_ram;
    descriptors[1].ptr = save_ram;
    counter_descriptors[0].ptr = work_ram;
    counter_descriptors[1].ptr = save_ram;
    counter_descriptors[2].ptr = save_ram;
    log_line("retro_load_game %u", game ? (unsigned)game->size : 0u);
    log_line("game path_length=%u", game && game->path ? (unsigned)strlen(game->path) : 0u);
    leak_at_load();
    value = variable("testcore_load");
    refuse_load = value && strcmp(value, "refuse") == 0;
    value = variable("testcore_save_change");
    save_change_run = value ? atol(value) : 0;
    value = variable("testcore_fps");
    fps = value ? atof(value) : 60.0;
    /* Text that is not a number reads as 0 and so also ends up at 60. */
    if (fps <= 0)
        fps = 60.0;
    value = variable("testcore_ram_counter");
    ram_counter = value && strcmp(value, "ON") == 0;
    memset(work_ram, 0, sizeof(work_ram));
    if (ram_counter) {
        map.descriptors = counter_descriptors;
        map.num_descriptors = 3;
    }
    runs_since_load = 0;
    /* Refused only after the options are read and the counters reset, but before the host is told
       of memory maps or asked for OpenGL. */
    if (refuse_load) {
        log_line("retro_load_game refused");
        return false;
    }
    environment(RETRO_ENVIRONMENT_SET_MEMORY_MAPS, &map);
    request_gl_context();
    return true;
}

bool retro_load_game_special(unsigned type, const struct retro_game_info *info, size_t num)
{
    (void)type;
    (void)info;
    (void)num;
    return false;
}

/* Frees nothing: the frame buffer belongs to the session and goes in retro_deinit(). */
void retro_unload_game(void) { log_line("retro_unload_game"); }

unsigned retro_get_region(void) { return RETRO_REGION_NTSC; }

/* The clock memory is shown only in "rtc" mode. Any other id gives NULL here and 0 in
   retro_get_memory_size(), and the two must agree on which ids exist. */
void *retro_get_memory_data(unsigned id)
{
    if (id == RETRO_MEMORY_SAVE_RAM)
        return null_save ? NULL : save_ram;
    if (id == RETRO_MEMORY_RTC && expose_rtc)
        return rtc;
    return NULL;
}

size_t retro_get_memory_size(unsigned id)
{
    /* The size does not depend on null_save, so in "null" mode the host sees 8192 bytes without a
       pointer and must check both. */
    if (id == RETRO_MEMORY_SAVE_RAM)
        return empty_save ? 0 : SAVE_SIZE;
    if (id == RETRO_MEMORY_RTC && expose_rtc)
        return RTC_SIZE;
    return 0;
}
