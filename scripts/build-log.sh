# The build's log and progress line of ./run.sh, sourced by it (and by the scripts' tests).
#
#   build_progress NEW_LOG      reads the build's output, appends it to NEW_LOG and keeps one
#                               line on the terminal with ninja's step counter ("[N/M] ...")
#   build_log_keep NEW_LOG LOG STATUS
#                               NEW_LOG replaces LOG when the build compiled or linked anything
#                               or failed (STATUS not 0); a build with nothing to do leaves the
#                               last real build's log in place
#   build_jobs                  the compile jobs of the build: CMAKE_BUILD_PARALLEL_LEVEL when
#                               it is a number above 0 (CMake's own setting, which ./test.sh's
#                               build follows too), else one per core
#
# A build with nothing to do shows nothing.

# A line of ninja's that is a step of the build (the two checks that run on every build, CMake's
# own of globbed folders and the floors' of the compile commands, are not).
build_log_is_step() {
  [[ $1 =~ ^\[([0-9]+)/([0-9]+)\]\  ]] && [[ $1 != *"Re-checking globbed directories"* ]] &&
    [[ $1 != *"Re-checking the floors on the compile commands"* ]]
}

build_progress() {
  local new_log=$1 line n m shown=-1 pct tty=0
  [ -t 1 ] && tty=1
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$new_log"
    build_log_is_step "$line" || continue
    [[ $line =~ ^\[([0-9]+)/([0-9]+)\]\  ]]
    n=${BASH_REMATCH[1]} m=${BASH_REMATCH[2]}
    pct=$((n * 100 / m))
    if [ "$tty" = 1 ]; then
      printf '\rCompilando: passo %d de %d (%d%%)  ' "$n" "$m" "$pct"
      shown=$pct
    elif [ $((pct / 10)) -ne $((shown / 10)) ] || [ "$shown" -lt 0 ]; then
      printf 'Compilando: passo %d de %d (%d%%)\n' "$n" "$m" "$pct" # no terminal: one line per 10 %
      shown=$pct
    fi
  done
  if [ "$tty" = 1 ] && [ "$shown" -ge 0 ]; then printf '\n'; fi
}

build_log_keep() {
  local new_log=$1 log=$2 status=$3 line compiled=0
  while IFS= read -r line; do
    if build_log_is_step "$line"; then
      compiled=1
      break
    fi
  done <"$new_log"
  if [ "$status" -ne 0 ] || [ "$compiled" = 1 ] || [ ! -e "$log" ]; then
    mv -f "$new_log" "$log"
  else
    rm -f "$new_log"
  fi
}

build_jobs() {
  if [[ ${CMAKE_BUILD_PARALLEL_LEVEL:-} =~ ^0*[1-9][0-9]*$ ]]; then
    echo $((10#$CMAKE_BUILD_PARALLEL_LEVEL))
  else
    nproc
  fi
}
