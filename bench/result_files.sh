#!/bin/sh
# Calculates the shipped example studies and the generated benchmark studies with flumen-calc
# and keeps every file each run leaves (results, report, inputs) with its output and exit code,
# so that two builds can be compared byte for byte:
#   bench/result_files.sh BUILD_DIR OUT_DIR      then   diff -r OUT_A OUT_B
set -eu
build=$(cd "$1" && pwd)
out=$2
calc=$build/tools/flumen-calc
examples=$build/shipped/PFILES
mkdir -p "$out"
out=$(cd "$out" && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# run NAME METHOD MODE PREPARE...: a fresh folder prepared by the command, then one run.
run() {
  name=$1 method=$2 mode=$3
  shift 3
  folder=$scratch/$name-$method-$mode
  mkdir -p "$folder"
  "$@" "$folder"
  status=0
  if [ "$mode" = json ]; then
    "$calc" --method "$method" --json "$folder" > "$scratch/stdout" 2>&1 || status=$?
  else
    "$calc" --method "$method" "$folder" > "$scratch/stdout" 2>&1 || status=$?
  fi
  keep=$out/$name-$method-$mode
  mkdir -p "$keep"
  cp -p "$folder"/* "$keep"/
  mv "$scratch/stdout" "$keep/stdout"
  echo "$status" > "$keep/exit"
}

example() {  # example STUDY EXTENSION FOLDER
  cp "$build"/shipped/*.ftb "$3"/
  cp "$examples/$1.$2" "$3/DATARES.TMP"
  cp "$examples/$1.LQD" "$3/LIQUID.TMP"
}
closed_example() { example Thermansi-Katoikias PCK "$1"; }
open_example() { example Ydreusi-Polykatoikias PCA "$1"; }

mkdir -p "$out/shipped"
cp -p "$examples"/* "$out/shipped/"
for mode in json table; do
  run closed-example A $mode closed_example
  for method in A B; do run open-example $method $mode open_example; done
  for shape in bushy999 branch998 single; do
    run closed-$shape A $mode "$build/bench/flumen-bench-study" closed $shape
    for method in A B; do run open-$shape $method $mode "$build/bench/flumen-bench-study" open $shape; done
  done
done
echo "results of $(ls "$out" | wc -l) runs in $out"
