#!/usr/bin/env bash
# Compares the files two builds write on the open, save, import and PDF roads, byte for byte: the
# benchmark scripts, plain-text screenplays imported, the script files and the foreign files of the
# fuzz seeds and the import fixtures, each written as an XML file, a binary file,
# Save As versions 5 to 7 and a PDF file by bench/WrittenFiles.cpp. Qt's hash seed is fixed (it
# orders the fonts of a PDF) and only the clock is masked: a PDF's creation date and a note's
# modification stamp set when a binary file is read.
#
#   scripts/compare-written-files.sh BEFORE_BUILD AFTER_BUILD
#
# Each build folder is a Release tree configured with -DORVANE_BENCH=ON that has built
# orvane_bench_written_files.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
before=$1
after=$2
# Both builds read the screenplay font from one folder (the first build's
# unless ORVANE_FONTS_DIR names one): read from two folders, the text
# documents' PDFs were seen to embed another font.
export ORVANE_FONTS_DIR=${ORVANE_FONTS_DIR:-$(cd "$before/src/fonts" && pwd)}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sources=("$root"/fuzz/corpus/xml_document/valid-*
         "$root"/fuzz/corpus/script_file/valid-script-file
         "$root"/fuzz/corpus/script_file/valid-script-file-behind-leading-block
         "$root"/fuzz/corpus/text_import/*
         "$root"/fuzz/corpus/rtf_import/*
         "$root"/fuzz/corpus/converter_import/*
         "$root"/tests/fixtures/import/*.rtf)
for side in before after; do
  build=${!side}
  QT_HASH_SEED=0 QT_QPA_PLATFORM=offscreen "$build/bench/orvane_bench_written_files" "$work/$side" "${sources[@]}" \
    >/dev/null
  for file in "$work/$side"/*; do
    perl -0777 -pi -e 's/\/CreationDate \(D:\d+Z\)/\/CreationDate (D:0Z)/g;
                       s/DateModified="\d{8}T\d{6}"/DateModified="0"/g' "$file"
  done
done
count=$(find "$work/before" -type f | wc -l)
if diff -r "$work/before" "$work/after"; then
  echo "identical: $count files"
else
  echo "the written files differ" >&2
  exit 1
fi
