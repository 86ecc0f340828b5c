# Tiny files whose headers declare 268 million pixels, each chosen for the large box and then
# merged: the program settles soon after each step, and its peak memory stays near what it was
# at the start, where taking room for what the headers declare would cost gigabytes.
#
# Settling is judged by the program's processor time: once it stops growing, the work is done.
# The bounds are generous (seconds, 96 MiB) so a slow machine does not fail the scenario, while
# a program that allocates the declared pixels fails it by far.
hostile="$E2E_FIXTURES/hostile"
pictures="$E2E_WORK/pictures"
for name in screen_16384.gif image_16384.gif pcx8_16384.pcx jpeg_16384_cut.jpg jpeg_65281x4096.jpg \
  screen_16384_animated.gif; do
  cp "$hostile/$name" "$pictures/" || fail "no $name among the fixtures"
done

# The program's processor time in clock ticks, user and system.
processor_ticks() {
  awk '{ print $14 + $15 }' "/proc/$program_pid/stat"
}

# A field of the program's /proc status in KiB: status_kib VmHWM.
status_kib() {
  awk -v field="$1:" '$1 == field { print $2 }' "/proc/$program_pid/status"
}

# Waits until the program's processor time grows by less than a tick over 0.3 s, for at most
# SECONDS; fails with WHAT otherwise: settles SECONDS WHAT.
settles() {
  local deadline=$((SECONDS + $1)) before after
  while [ "$SECONDS" -lt "$deadline" ]; do
    before=$(processor_ticks)
    sleep 0.3
    after=$(processor_ticks)
    [ $((after - before)) -le 1 ] && return 0
  done
  fail "$2 did not settle within $1 s"
}

# A program built with AddressSanitizer holds freed memory back for a while to catch its use
# after the free; that would count here as the program's own peak.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0"
start_program
settles 10 "the program's start"
start_peak=$(status_kib VmHWM)

for name in screen_16384.gif image_16384.gif pcx8_16384.pcx jpeg_16384_cut.jpg jpeg_65281x4096.jpg; do
  double_click_at 90 74
  choose_in_file_dialog "$pictures/$name"
  settles 3 "choosing $name"
  click_at 92 188  # 合并
  settles 3 "merging with $name"
done

# The animation on a 16384 × 16384 screen plays on; the window still answers at once: a
# double-click opens the dialog, and a merge beside the animation settles.
double_click_at 90 74
choose_in_file_dialog "$pictures/screen_16384_animated.gif"
double_click_at 255 70
cancel_file_dialog
click_at 92 188  # 合并

peak=$(status_kib VmHWM)
[ $((peak - start_peak)) -le $((96 * 1024)) ] ||
  fail "the program's peak memory grew from $start_peak KiB to $peak KiB"

focus_window "$window_id"
press_key Escape
expect_exit_status 0
