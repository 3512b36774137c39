#!/usr/bin/env python3
"""Runs the whole-program play bench: each set several times, sets interleaved, under one Xvfb (1280x800x24,
llvmpipe) and one PulseAudio null sink (48 kHz stereo). Writes one folder per run (the driver's commands.csv, the
proxy core's core.csv, the swap hook's swap.csv, the wrapper's exec.csv, rss.csv, GNU time's time.txt), a CSV of
figures per run (runs.csv) and summary.md. Run by hand, never in CI:

    bench/play/run.py BUILD_DIR OUT_DIR [--runs 5] [--sets play-gb,play-snes,...] [--play-seconds 72]
                      [--peer] [--cpus 0-3] [--before LIBRARY_DIR]
    bench/play/run.py --summarise OUT_DIR

--peer runs the peer front end (retroarch, installed by hand for the bench only) after each Vistrel run of a set, on
the same image, core (through the same proxy core), window size, display and sink; its runs go to peer-<set>/.
--before runs the program once more before each of its runs with the libraries of an earlier build (a copy of its
build/src/*.so), in before-<set>/, so that before, after and peer take turns under the same load.
"""
import argparse
import csv
import os
import shutil
import socket
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

GB_FPS = 59.727501
SNES_FPS = 60.098812
SETS = ["play-gb", "play-snes", "nosound-gb", "nosound-snes", "ff-gb", "ff-snes", "savestate-gb", "savestate-snes",
        "rewind-gb", "rewind-snes", "ra-gb", "raoff-gb"]
# Written by bench_play at the end of an achievements run ("ra" logged in, "raoff" logged out).
ACHIEVEMENTS_FIGURES = ("achievements_frames", "doframe_mean_ns", "doframe_p99_ns", "doframe_max_ns",
                        "doframe_allocations", "memory_reads", "frame_interval_mean_ns", "frame_interval_sd_ns",
                        "frame_interval_p99_ns")
PEER_KINDS = ("play", "nosound", "ff", "savestate", "rewind")
# The peer finds a core's description (its save-state support, which its rewind needs) by the core file's name in its
# core folder: the proxy core is copied there under the real core's name, beside the real core's description from
# Debian's libretro-core-info. A symbolic link is not taken as a core file.
PEER_CORE_INFO = "/usr/share/libretro/info"
PEER_COMMAND_PORT = 55355


def monotonic_ns():
    return time.clock_gettime_ns(time.CLOCK_MONOTONIC)


def read_events(path):
    events = []
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                parts = line.strip().split(",")
                if len(parts) == 3:
                    try:
                        events.append((parts[0], int(parts[1]), int(parts[2])))
                    except ValueError:
                        pass
    return events


def start_servers(work, pin):
    xdisplay = os.path.join(work, "xdisplay")
    rfd, wfd = os.pipe()
    xvfb = subprocess.Popen(pin + ["Xvfb", "-displayfd", str(wfd), "-screen", "0", "1280x800x24", "-nolisten", "tcp",
                             "-noreset"], pass_fds=(wfd,), stderr=subprocess.DEVNULL)
    os.close(wfd)
    # Xvfb writes the number and the newline apart, and stops when it cannot write the newline: read both.
    answer = b""
    while not answer.endswith(b"\n"):
        chunk = os.read(rfd, 64)
        if not chunk:
            break
        answer += chunk
    os.close(rfd)
    display = answer.decode().strip()
    if not display:
        sys.exit("Xvfb did not start")
    pulse_home = os.path.join(work, "pulse")
    os.makedirs(pulse_home, mode=0o700)
    env = dict(os.environ, XDG_RUNTIME_DIR=pulse_home, HOME=work)
    subprocess.run(pin + ["pulseaudio", "--daemonize=yes", "-n", "--exit-idle-time=-1", "--disallow-exit", "-L",
                    "module-native-protocol-unix", "-L", "module-null-sink sink_name=ci_null rate=48000 channels=2"],
                   env=env, check=True)
    return xvfb, ":" + display, "unix:" + os.path.join(pulse_home, "pulse", "native"), env


def sample_rss(exec_log, out_path, stop):
    pid = None
    with open(out_path, "w") as out:
        while not stop.is_set():
            if pid is None:
                events = read_events(exec_log)
                if events:
                    pid = events[0][2]
            if pid is not None:
                try:
                    with open(f"/proc/{pid}/status") as f:
                        for line in f:
                            if line.startswith("VmRSS:"):
                                out.write(f"rss,{monotonic_ns()},{int(line.split()[1])}\n")
                                out.flush()
                except OSError:
                    pass
            stop.wait(1.0 if pid is not None else 0.01)


def wait_until_gone(process, run_dir, limit):
    """When the program's process is gone: polled with kill(pid, 0) every millisecond from its SIGTERM on, as the
    peer's is, and not through the wait on GNU time, whose poll sleeps up to 50 ms and which ends only after it has
    written its report. Raises TimeoutExpired when the program has not ended within limit seconds."""
    deadline = time.monotonic() + limit
    pid = None
    signalled = False
    while time.monotonic() < deadline:
        if pid is None:
            events = read_events(os.path.join(run_dir, "exec.csv"))
            pid = events[0][2] if events else None
        if pid is not None and not signalled:
            signalled = any(e == "sigterm" for e, _, _ in read_events(os.path.join(run_dir, "commands.csv")))
        if signalled:
            try:
                os.kill(pid, 0)
            except ProcessLookupError:
                return monotonic_ns()
            time.sleep(0.001)
            continue
        if process.poll() is not None:
            return monotonic_ns()
        time.sleep(0.02)
    raise subprocess.TimeoutExpired(process.args, limit)


def run_once(args, name, index, display, pulse_server, homes, roms):
    kind, machine = name.split("-")[-2:]
    snes = machine == "snes"
    schedule = {"play": "play", "nosound": "play", "ff": "ff", "savestate": "savestate", "rewind": "rewind",
                "ra": "ra", "raoff": "raoff"}[kind]
    fps = SNES_FPS if snes else GB_FPS
    seconds = {"play": args.play_seconds, "nosound": 32, "ff": 0, "savestate": 22, "rewind": 72, "ra": 32,
               "raoff": 32}[kind]
    frames = 120 + 6000 if kind == "ff" else int(seconds * fps)
    if index == 0:
        frames, seconds = 120, 2
    run_dir = os.path.join(args.out, name, str(index))
    os.makedirs(run_dir, exist_ok=True)
    home = homes.setdefault(name, tempfile.mkdtemp(prefix=f"bench-{name}-", dir=args.work))
    for sub in ("home", "config", "data", "cache", "runtime"):
        os.makedirs(os.path.join(home, sub), exist_ok=True)
    os.chmod(os.path.join(home, "runtime"), 0o700)
    shutil.rmtree(os.path.join(home, "data", "Corvane", "Vistrel", "savestates"), ignore_errors=True)
    real_core = os.path.join(home, "data", "Corvane", "Vistrel", "cores",
                             ("bsnes" if snes else "mgba") + ".linux.so")
    # Mesa keeps its shader cache in the set's XDG_CACHE_HOME, as a user's would be, filled by the warm-up run.
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb",
               HOME=os.path.join(home, "home"), XDG_CONFIG_HOME=os.path.join(home, "config"),
               XDG_DATA_HOME=os.path.join(home, "data"), XDG_CACHE_HOME=os.path.join(home, "cache"),
               XDG_RUNTIME_DIR=os.path.join(home, "runtime"), VISTREL_SHARED_MEMORY_NAME="VistrelBench",
               PULSE_SERVER=pulse_server if kind != "nosound" else "unix:/nonexistent",
               VISTREL_BENCH_CORE_LOG=os.path.join(run_dir, "core.csv"),
               VISTREL_BENCH_SWAP_LOG=os.path.join(run_dir, "swap.csv"),
               VISTREL_BENCH_EXEC_LOG=os.path.join(run_dir, "exec.csv"))
    if os.path.exists(real_core):
        env["VISTREL_BENCH_REAL_CORE"] = real_core
    if name.startswith("before-"):
        env["LD_LIBRARY_PATH"] = args.before
    bench = os.path.join(args.build, "bench")
    if name.startswith("peer-"):
        return run_peer_once(args, name, index, run_dir, home, env, roms["snes" if snes else "gb"], kind, snes,
                             seconds)
    command = args.pin + ["/usr/bin/time", "-v", "-o", os.path.join(run_dir, "time.txt"), "env",
               "LD_PRELOAD=" + os.path.join(bench, "libvistrel_bench_swaphook.so"),
               os.path.join(bench, "vistrel_bench_execstamp"), os.path.join(bench, "bench_play"), schedule,
               str(frames), os.path.join(run_dir, "commands.csv"), "--skip-tos", "--skip-app-tour", "--mock-mode",
               "--device", "sn-tessik" if snes else "gb-tessik", "--rom-path", roms["snes" if snes else "gb"]]
    stop = threading.Event()
    sampler = threading.Thread(target=sample_rss, args=(os.path.join(run_dir, "exec.csv"),
                                                        os.path.join(run_dir, "rss.csv"), stop))
    sampler.start()
    with open(os.path.join(run_dir, "log.txt"), "w") as log:
        process = subprocess.Popen(command, env=env, stdout=log, stderr=subprocess.STDOUT)
        limit = 40 + (seconds if kind != "ff" else 60)
        hung = False
        try:
            gone = wait_until_gone(process, run_dir, limit)
            process.wait()
        except subprocess.TimeoutExpired:
            # The program did not end by itself: SIGTERM, then SIGKILL ten seconds later.
            hung = True
            events = read_events(os.path.join(run_dir, "exec.csv"))
            pid = events[0][2] if events else process.pid
            with open(os.path.join(run_dir, "commands.csv"), "a") as f:
                f.write(f"runner_sigterm,{monotonic_ns()},0\n")
            os.kill(pid, signal.SIGTERM)
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.kill(pid, signal.SIGKILL)
                process.wait()
            gone = monotonic_ns()
    stop.set()
    sampler.join()
    with open(os.path.join(run_dir, "gone.csv"), "w") as f:
        f.write(f"gone,{gone},{1 if hung else 0}\n")
    print(f"{name} run {index}: exit {process.returncode}{' (did not end by itself)' if hung else ''}", flush=True)


def peer_config(path, home, kind, snes, core_folder, info_folder):
    # The peer as a player would run it windowed: its OpenGL driver, PulseAudio, the same view size (GB 4x, SNES 2x),
    # no shaders, no on-screen text, its rewind only in the rewind set and then every frame into 256 MiB, fast
    # forward capped at 20x like ours; commands over its local network port.
    values = {
        "video_driver": "gl", "audio_driver": "pulse", "input_driver": "x", "menu_driver": "rgui",
        "video_fullscreen": "false", "video_scale": "2.000000" if snes else "4.000000", "video_vsync": "true",
        "video_threaded": "false", "video_shader_enable": "false", "video_font_enable": "false",
        "video_smooth": "false", "audio_enable": "false" if kind == "nosound" else "true", "audio_out_rate": "48000",
        "audio_sync": "true", "fastforward_ratio": "20.000000",
        "rewind_enable": "true" if kind == "rewind" else "false", "rewind_granularity": "1",
        "rewind_buffer_size": str(256 * 1024 * 1024), "network_cmd_enable": "true",
        "network_cmd_port": str(PEER_COMMAND_PORT), "config_save_on_exit": "false", "pause_nonactive": "false",
        "savestate_auto_load": "false", "savestate_auto_save": "false", "menu_show_start_screen": "false",
        "input_autodetect_enable": "false", "notification_show_autoconfig": "false",
        "system_directory": os.path.join(home, "data"), "savefile_directory": os.path.join(home, "data"),
        "savestate_directory": os.path.join(home, "data"), "core_options_path": os.path.join(home, "config", "opt.cfg"),
        # Without sound nothing else paces the peer (Xvfb does not block on vsync): its own frame limiter at the
        # content's rate, as ours runs from its frame timer.
        "vrr_runloop_enable": "true" if kind == "nosound" else "false",
        "libretro_directory": core_folder, "libretro_info_path": info_folder, "core_info_cache_enable": "false",
    }
    with open(path, "w") as f:
        for key, value in values.items():
            f.write(f'{key} = "{value}"\n')


def run_peer_once(args, name, index, run_dir, home, env, rom, kind, snes, seconds):
    bench = os.path.join(args.build, "bench")
    real_core = args.peer_cores["snes" if snes else "gb"]
    if "VISTREL_BENCH_REAL_CORE" not in env:
        env["VISTREL_BENCH_REAL_CORE"] = real_core
    core_name = os.path.splitext(os.path.basename(real_core))[0]
    core_folder = os.path.join(run_dir, "cores")
    info_folder = os.path.join(run_dir, "info")
    os.makedirs(core_folder, exist_ok=True)
    os.makedirs(info_folder, exist_ok=True)
    core = os.path.join(core_folder, core_name + ".so")
    shutil.copyfile(os.path.join(bench, "libvistrel_bench_proxycore.so"), core)
    shutil.copyfile(os.path.join(PEER_CORE_INFO, core_name + ".info"), os.path.join(info_folder, core_name + ".info"))
    config = os.path.join(run_dir, "retroarch.cfg")
    peer_config(config, home, kind, snes, core_folder, info_folder)
    command = args.pin + ["/usr/bin/time", "-v", "-o", os.path.join(run_dir, "time.txt"), "env",
               "LD_PRELOAD=" + os.path.join(bench, "libvistrel_bench_swaphook.so"),
               os.path.join(bench, "vistrel_bench_execstamp"), "retroarch", "--verbose", "--config", config, "-L",
               core, rom]
    if index == 0:
        seconds = 2
    stop = threading.Event()
    sampler = threading.Thread(target=sample_rss, args=(os.path.join(run_dir, "exec.csv"),
                                                        os.path.join(run_dir, "rss.csv"), stop))
    sampler.start()
    commands = open(os.path.join(run_dir, "commands.csv"), "a")
    stamp = lambda event, value=0: (commands.write(f"{event},{monotonic_ns()},{value}\n"), commands.flush())
    hung = False
    with open(os.path.join(run_dir, "log.txt"), "w") as log:
        process = subprocess.Popen(command, env=env, stdout=log, stderr=subprocess.STDOUT)
        core_log = os.path.join(run_dir, "core.csv")
        first_video = None
        deadline = time.monotonic() + 40
        while first_video is None and time.monotonic() < deadline and process.poll() is None:
            first_video = next((t for e, t, _ in read_events(core_log) if e == "video"), None)
            time.sleep(0.02)
        if first_video is not None and kind == "savestate":
            # As bench_play does: saved at each whole second after the first frame, loaded half a second later.
            for step in range(2, int(seconds * 2)):
                time.sleep(max(0.0, step * 0.5 - (monotonic_ns() - first_video) / 1e9))
                save = step % 2 == 0
                stamp("save_command" if save else "load_command")
                socket.socket(socket.AF_INET, socket.SOCK_DGRAM).sendto(b"SAVE_STATE" if save else b"LOAD_STATE",
                                                                        ("127.0.0.1", PEER_COMMAND_PORT))
            time.sleep(max(0.0, seconds - (monotonic_ns() - first_video) / 1e9))
        elif first_video is not None:
            play = seconds if kind != "ff" else 2
            time.sleep(max(0.0, play - (monotonic_ns() - first_video) / 1e9))
            if kind == "ff" and index > 0:
                stamp("fast_forward_on")
                socket.socket(socket.AF_INET, socket.SOCK_DGRAM).sendto(b"FAST_FORWARD",
                                                                        ("127.0.0.1", PEER_COMMAND_PORT))
                time.sleep(10)
        events = read_events(os.path.join(run_dir, "exec.csv"))
        pid = events[0][2] if events else process.pid
        stamp("sigterm")
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        # The runner's own wait reaps the process; its end is the moment the process is gone.
        while True:
            try:
                os.kill(pid, 0)
            except ProcessLookupError:
                break
            if monotonic_ns() - (read_events(os.path.join(run_dir, "commands.csv"))[-1][1]) > 10e9:
                hung = True
                os.kill(pid, signal.SIGKILL)
            time.sleep(0.001)
        gone = monotonic_ns()
        process.wait()
    commands.close()
    stop.set()
    sampler.join()
    with open(os.path.join(run_dir, "gone.csv"), "w") as f:
        f.write(f"gone,{gone},{1 if hung else 0}\n")
    print(f"{name} run {index}: exit {process.returncode}{' (did not end by itself)' if hung else ''}", flush=True)


def interval_stats(stamps, period_ms):
    intervals = [(b - a) / 1e6 for a, b in zip(stamps, stamps[1:])]
    if len(intervals) < 2:
        return {}
    mean = statistics.fmean(intervals)
    ordered = sorted(intervals)
    return {"mean": mean, "sd": statistics.pstdev(intervals), "p99": ordered[int(0.99 * (len(ordered) - 1))],
            "max": ordered[-1], "late": sum(1 for v in intervals if v > 1.5 * mean),
            "rate_error_pct": 100.0 * (mean / period_ms - 1.0) if period_ms else 0.0}


def time_figures(path):
    figures = {}
    if os.path.exists(path):
        with open(path) as f:
            for line in f:
                key, _, value = line.strip().rpartition(": ")
                figures[key.strip()] = value
    def seconds(text):
        parts = [float(p) for p in text.split(":")]
        return sum(p * 60 ** i for i, p in enumerate(reversed(parts)))
    try:
        wall = seconds(figures["Elapsed (wall clock) time (h:mm:ss or m:ss)"])
        cpu = float(figures["User time (seconds)"]) + float(figures["System time (seconds)"])
        return {"peak_rss_mib": int(figures["Maximum resident set size (kbytes)"]) / 1024.0, "cpu_cores": cpu / wall,
                "wall_s": wall}
    except (KeyError, ValueError, ZeroDivisionError):
        return {}


def slope_per_minute(points, start, end):
    points = [(t, v) for t, v in points if start <= t <= end]
    if len(points) < 2:
        return float("nan")
    n = len(points)
    sx = sum(t for t, _ in points)
    sy = sum(v for _, v in points)
    sxx = sum(t * t for t, _ in points)
    sxy = sum(t * v for t, v in points)
    d = n * sxx - sx * sx
    return 60.0 * (n * sxy - sx * sy) / d if d else float("nan")


def set_work_done(kind, period, runs, core, commands, out):
    """Whether a run did what its set measures, so that neither side's figures come from less work: the rewind set
    serialises (nearly) every frame, the savestate set serialises on every save and unserialises on every load, fast
    forward runs at several times the content's rate, and the 1x sets run at it."""
    # At the content's rate once started: the first 2 s may catch up (a sound buffer being filled).
    steady = [t for t in runs if t >= runs[0] + 2e9]
    span_ms = (steady[-1] - steady[0]) / 1e6 if len(steady) > 1 else 0
    rate = (len(steady) - 1) / span_ms * period if span_ms else 0
    if kind == "rewind":
        return out["serialize_calls"] >= 0.9 * len(runs)
    if kind == "savestate":
        saves = sum(1 for e, _, _ in commands if e == "save_command")
        loads = sum(1 for e, _, _ in commands if e == "load_command")
        return saves > 0 and out["serialize_calls"] >= saves and out["unserialize_calls"] >= loads
    if kind == "ff":
        on = next((t for e, t, _ in commands if e == "fast_forward_on"), None)
        fast = [t for t in runs if on and t >= on + 2e9]
        return len(fast) > 1 and (len(fast) - 1) / ((fast[-1] - fast[0]) / 1e6) * period >= 3
    return 0.95 <= rate <= 1.05


def figures_of(run_dir, name):
    kind, machine = name.split("-")[-2:]
    period = 1000.0 / (SNES_FPS if machine == "snes" else GB_FPS)
    core = read_events(os.path.join(run_dir, "core.csv"))
    swaps = read_events(os.path.join(run_dir, "swap.csv"))
    commands = read_events(os.path.join(run_dir, "commands.csv"))
    exec_events = read_events(os.path.join(run_dir, "exec.csv"))
    gone = read_events(os.path.join(run_dir, "gone.csv"))
    rss = read_events(os.path.join(run_dir, "rss.csv"))
    out = {"set": name, "run": os.path.basename(run_dir)}
    if not exec_events or not core:
        # The achievements figures are the driver's own: they do not need the proxy core's stamps.
        out.update({e: v for e, _, v in commands if e in ACHIEVEMENTS_FIGURES})
        return out
    t0 = exec_events[0][1]
    first = lambda events, event, after=0: next((t for e, t, _ in events if e == event and t >= after), None)
    runs = [t for e, t, _ in core if e == "run_in"]
    first_video = first(core, "video")
    start = first(commands, "start")
    init = first(core, "init_in")
    if first_video:
        presented = first(swaps, "swap_out", first_video)
        if presented:
            out["exec_to_first_frame_ms"] = (presented - t0) / 1e6
            if start:
                out["start_to_first_frame_ms"] = (presented - start) / 1e6
    if init:
        out["exec_to_core_loaded_ms"] = (init - t0) / 1e6
    main_cpu = next((v for e, _, v in core if e == "main_thread_cpu" and v >= 0), None)
    if main_cpu is not None:
        out["main_thread_cpu_to_core_loaded_ms"] = main_cpu / 1e6
    sigterm = first(commands, "sigterm")
    if sigterm and gone:
        out["sigterm_to_gone_ms"] = (gone[0][1] - sigterm) / 1e6
    out["hung"] = gone[0][2] if gone else ""
    # A core stuck in retro_serialize leaves a last serialise stamp with no return after it.
    serializes = [e for e, _, _ in core if e in ("serialize_in", "serialize_out")]
    serialize_open = 1 if serializes and serializes[-1] == "serialize_in" else 0
    out["serialize_never_returned"] = serialize_open
    # Whether the run did its set's work: the rewind set serialises every frame, the savestate set on each command.
    out["serialize_calls"] = sum(1 for e, _, _ in core if e == "serialize_in")
    out["unserialize_calls"] = sum(1 for e, _, _ in core if e == "unserialize_in")
    out.update(time_figures(os.path.join(run_dir, "time.txt")))
    for e, _, v in commands:
        if e in ("view_width", "view_height") or e in ACHIEVEMENTS_FIGURES:
            out[e] = v
    if not runs:
        return out
    out["frames_run"] = len(runs)
    out["work_done"] = 1 if set_work_done(kind, period, runs, core, commands, out) else 0
    skip = 2e9
    if kind in ("play", "nosound", "rewind", "savestate", "ra", "raoff"):
        steady = [t for t in runs if t >= runs[0] + skip]
        for key, value in interval_stats(steady, period).items():
            out["frame_" + key] = value
        shown = [t for e, t, _ in swaps if e == "swap_in" and t >= runs[0] + skip]
        for key, value in interval_stats(shown, period).items():
            if key != "rate_error_pct":
                out["swap_" + key] = value
        if len(runs) > 600:
            frame600 = runs[599]
            before = [v for _, t, v in rss if t <= frame600]
            if before:
                out["rss_at_600_frames_mib"] = max(before) / 1024.0
    if kind == "ff":
        on = first(commands, "fast_forward_on")
        end = sigterm or runs[-1]
        if on and end > on + 4e9:
            window = (on + 2e9, end)
            span = (window[1] - window[0]) / 1e9
            out["ff_core_fps"] = sum(1 for t in runs if window[0] <= t < window[1]) / span
            out["ff_presented_fps"] = sum(1 for e, t, _ in swaps if e == "swap_out" and window[0] <= t < window[1]) / span
    if kind in ("rewind", "play"):
        points = [((t - runs[0]) / 1e9, v / 1024.0) for _, t, v in rss]
        out["rss_slope_mib_per_min"] = slope_per_minute(points, 10, 70)
    if kind == "savestate":
        saves, serialized_saves, loads, worst = [], [], [], []
        steady = [t for t in runs if t >= runs[0] + skip]
        usual = statistics.median([(b - a) / 1e6 for a, b in zip(steady, steady[1:])]) if len(steady) > 2 else 0
        out["usual_interval_ms"] = usual
        for e, t, _ in commands:
            if e == "save_command":
                done = first(commands, "save_done", t)
                if done:
                    saves.append((done - t) / 1e6)
                # The peer reports no end of a save: both sides are also timed to the core's state taken.
                serialized = first(core, "serialize_out", t)
                if serialized:
                    serialized_saves.append((serialized - t) / 1e6)
            elif e == "load_command":
                done = first(core, "unserialize_out", t)
                if done:
                    loads.append((done - t) / 1e6)
            else:
                continue
            near = [x for x in runs if t - 0.2e9 <= x <= t + 0.5e9]
            if len(near) > 1:
                worst.append(max((b - a) / 1e6 for a, b in zip(near, near[1:])))
        if saves:
            out["save_median_ms"] = statistics.median(saves)
        if serialized_saves:
            out["save_serialized_median_ms"] = statistics.median(serialized_saves)
        if loads:
            out["load_median_ms"] = statistics.median(loads)
        if worst:
            out["worst_interval_near_command_median_ms"] = statistics.median(worst)
            out["worst_interval_near_command_max_ms"] = max(worst)
    return out


def summarise(out_dir):
    rows = []
    names = [prefix + s for s in SETS for prefix in ("before-", "", "peer-")]
    for name in names:
        folder = os.path.join(out_dir, name)
        if not os.path.isdir(folder):
            continue
        for run in sorted(os.listdir(folder), key=lambda r: int(r) if r.isdigit() else -1):
            if run.isdigit() and run != "0":  # run 0 is the warm-up
                rows.append(figures_of(os.path.join(folder, run), name))
    keys = []
    for row in rows:
        keys += [k for k in row if k not in keys]
    with open(os.path.join(out_dir, "runs.csv"), "w", newline="") as f:
        writer = csv.DictWriter(f, fieldnames=keys)
        writer.writeheader()
        writer.writerows(rows)
    lines = ["# Play bench summary", "", f"processors: {os.cpu_count()}; load at the end: "
             f"{' '.join(open('/proc/loadavg').read().split()[:3])}", "", "| set | figure | median | min | max | runs |",
             "|---|---|---|---|---|---|"]
    for name in names:
        subset = [r for r in rows if r["set"] == name]
        for key in keys:
            if key in ("set", "run"):
                continue
            values = [r[key] for r in subset if isinstance(r.get(key), (int, float)) and r.get(key) == r.get(key)]
            if values:
                lines.append(f"| {name} | {key} | {statistics.median(values):.3f} | {min(values):.3f} | "
                             f"{max(values):.3f} | {len(values)} |")
    with open(os.path.join(out_dir, "summary.md"), "w") as f:
        f.write("\n".join(lines) + "\n")
    print("\n".join(lines))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?")
    parser.add_argument("out")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--sets", default=",".join(SETS))
    parser.add_argument("--play-seconds", type=float, default=72)
    parser.add_argument("--summarise", action="store_true")
    parser.add_argument("--peer", action="store_true")
    parser.add_argument("--cpus", default="")
    parser.add_argument("--before", default="", help="a folder of the program's libraries from an earlier build, "
                        "run as before-<set> ahead of each run of the set")
    args = parser.parse_args()
    args.pin = ["taskset", "-c", args.cpus] if args.cpus else []
    if args.summarise:
        summarise(args.out)
        return
    os.makedirs(args.out, exist_ok=True)
    args.out = os.path.abspath(args.out)
    args.build = os.path.abspath(args.build)
    args.work = tempfile.mkdtemp(prefix="vistrel-play-bench.")
    # The display and sound servers work for both programs: on the same processors as they are.
    xvfb, display, pulse_server, pulse_env = start_servers(args.work, args.pin)
    try:
        roms = os.path.join(args.work, "roms")
        subprocess.run([os.path.join(args.build, "tools", "vistrel_romgen"), roms], check=True,
                       stdout=subprocess.DEVNULL)
        roms = {"gb": os.path.join(roms, "save-counter.gb"), "snes": os.path.join(roms, "vistrel-lorom-demo.sfc")}
        homes = {}
        sets = [s for s in args.sets.split(",") if s]
        if args.peer:
            if not shutil.which("retroarch"):
                sys.exit("--peer needs the peer front end: apt-get install retroarch (for the bench only)")
            # The peer plays the same Debian cores the build embeds, through the same proxy core.
            debs = os.path.join(args.build, "res", "cores", "debs")
            args.peer_cores = {
                "gb": os.path.join(debs, "libretro-mgba-root/usr/lib/x86_64-linux-gnu/libretro/mgba_libretro.so"),
                "snes": os.path.join(debs, "libretro-bsnes-mercury-balanced-root/usr/lib/x86_64-linux-gnu/libretro/"
                                     "bsnes_mercury_balanced_libretro.so")}
            sets = [x for s in sets for x in ([s, "peer-" + s] if s.split("-")[0] in PEER_KINDS else [s])]
        if args.before:
            args.before = os.path.abspath(args.before)
            sets = [x for s in sets for x in (["before-" + s, s] if not s.startswith("peer-") else [s])]
        # Run 0 of each set is a warm-up (it installs the core into the set's data folder); the sets take turns.
        for index in range(args.runs + 1):
            for name in sets:
                run_once(args, name, index, display, pulse_server, homes, roms)
        summarise(args.out)
    finally:
        subprocess.run(["pulseaudio", "--kill"], env=pulse_env, stderr=subprocess.DEVNULL)
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(args.work, ignore_errors=True)


if __name__ == "__main__":
    main()
