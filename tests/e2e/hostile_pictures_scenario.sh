# Tiny files whose headers declare 268 million pixels, each chosen for the large box and then
# merged: the program catches up with each step, and its peak memory stays near what it was at
# the start, where taking room for what the headers declare would cost gigabytes.
#
# The bound is generous (96 MiB), while a program that allocates the declared pixels exceeds it
# by far.
hostile="$E2E_FIXTURES/hostile"
pictures="$E2E_WORK/pictures"
for name in screen_16384.gif image_16384.gif pcx8_16384.pcx jpeg_16384_cut.jpg jpeg_65281x4096.jpg \
  screen_16384_animated.gif; do
  cp "$hostile/$name" "$pictures/" || fail "no $name among the fixtures"
done

# A field of the program's /proc status in KiB: status_kib VmHWM.
status_kib() {
  awk -v field="$1:" '$1 == field { print $2 }' "/proc/$program_pid/status"
}

# A program built with AddressSanitizer holds freed memory back for a while to catch its use
# after the free; that would count here as the program's own peak.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=0"
start_program
program_caught_up "its start"
start_peak=$(status_kib VmHWM)

for name in screen_16384.gif image_16384.gif pcx8_16384.pcx jpeg_16384_cut.jpg jpeg_65281x4096.jpg; do
  double_click_at 90 74
  choose_in_file_dialog "$pictures/$name"
  program_caught_up "choosing $name"
  click_at 92 188  # 合并
  program_caught_up "merging with $name"
done

# The animation on a 16384 × 16384 screen plays on; the window still answers at once: a
# double-click opens the dialog, and a merge beside the animation is done.
double_click_at 90 74
choose_in_file_dialog "$pictures/screen_16384_animated.gif"
double_click_at 255 70
cancel_file_dialog
click_at 92 188  # 合并
program_caught_up "merging beside the animation"

peak=$(status_kib VmHWM)
[ $((peak - start_peak)) -le $((96 * 1024)) ] ||
  fail "the program's peak memory grew from $start_peak KiB to $peak KiB"

focus_window "$window_id"
press_key Escape
expect_exit_status 0
