#!/usr/bin/env bash
# Makes the projection library's own figures that the tests compare Lintaro's
# projection with where that library is not (the Windows build under wine),
# with its tool cs2cs (Debian's proj-bin, which scripts/setup.sh installs):
#   tests/core/fixtures/cs2cs_projections.tsv: a few points of every plane
#     rectangular zone and of some UTM zones, north and south;
#   beside each projection fixture of tests/core/fixtures, the metres of its
#     records: <fixture>.expected.<projection>.tsv.
# With --check it writes nothing and fails when a committed file differs from
# what it makes now.
set -euo pipefail
cd "$(dirname "$0")/.."
export LC_ALL=C

fixtures=tests/core/fixtures
check=false
[ "${1:-}" = "--check" ] && check=true
command -v cs2cs >/dev/null || { echo "cs2cs not found: scripts/setup.sh installs proj-bin" >&2; exit 1; }

# The CRSs of a projection's text: the geographic one its input is in, the
# projected one, and whether the projected one gives northing before easting.
#   jgd2011:N -> JGD2011 (EPSG:6668) to 6668 + N, whose axes are X (north), Y (east)
#   utm:ZZn, utm:ZZs -> WGS 84 (EPSG:4326) to 326ZZ, 327ZZ, easting first
crs_of() {
  case "$1" in
    jgd2011:*) echo "EPSG:6668 EPSG:$((6668 + ${1#jgd2011:})) northing-first" ;;
    utm:*n) local zone=${1#utm:}; zone=${zone%n}; printf 'EPSG:4326 EPSG:326%02d easting-first\n' "$zone" ;;
    utm:*s) local zone=${1#utm:}; zone=${zone%s}; printf 'EPSG:4326 EPSG:327%02d easting-first\n' "$zone" ;;
    *) echo "no CRS for $1" >&2; exit 1 ;;
  esac
}

# Reads "latitude longitude" lines and prints "x y" lines (x east, y north,
# metres to the micrometre) of projection $1.
project() {
  local source target order
  read -r source target order <<<"$(crs_of "$1")"
  cs2cs -f %.6f "$source" "$target" | awk -v order="$order" '{
    if (order == "northing-first") print $2 "\t" $1; else print $1 "\t" $2
  }'
}

# Each line: a projection, then points as longitude,latitude: for each plane
# rectangular zone, on its central meridian at the south of its use, 3.9
# degrees east at the north, 3.9 degrees west half way; for UTM the same at
# the equator, at the end of the zone's use and half way.
points() {
  cat <<'EOF'
jgd2011:1 129.500000,27.000000 133.400000,34.800000 125.600000,30.900000
jgd2011:2 131.000000,30.200000 134.900000,34.300000 127.100000,32.250000
jgd2011:3 132.166667,33.700000 136.066667,37.300000 128.266667,35.500000
jgd2011:4 133.500000,32.700000 137.400000,34.700000 129.600000,33.700000
jgd2011:5 134.333333,34.100000 138.233333,35.700000 130.433333,34.900000
jgd2011:6 136.000000,33.400000 139.900000,36.300000 132.100000,34.850000
jgd2011:7 137.166667,34.500000 141.066667,37.900000 133.266667,36.200000
jgd2011:8 138.500000,34.500000 142.400000,38.600000 134.600000,36.550000
jgd2011:9 139.833333,29.700000 143.733333,38.000000 135.933333,33.850000 139.767125,35.681236
jgd2011:10 140.833333,37.700000 144.733333,41.600000 136.933333,39.650000
jgd2011:11 140.250000,41.300000 144.150000,43.400000 136.350000,42.350000
jgd2011:12 142.250000,41.900000 146.150000,45.600000 138.350000,43.750000
jgd2011:13 144.250000,42.100000 148.150000,45.600000 140.350000,43.850000
jgd2011:14 142.000000,24.200000 145.900000,27.800000 138.100000,26.000000
jgd2011:15 127.500000,26.000000 131.400000,27.900000 123.600000,26.950000
jgd2011:16 124.000000,24.000000 127.900000,26.000000 120.100000,25.000000
jgd2011:17 131.000000,24.400000 134.900000,26.000000 127.100000,25.200000
jgd2011:18 136.000000,20.400000 139.900000,20.500000 132.100000,20.450000
jgd2011:19 154.000000,24.200000 157.900000,24.300000 150.100000,24.250000
utm:1n -177.000000,0.500000 -173.100000,83.500000 -179.900000,41.750000
utm:30n -3.000000,0.500000 0.900000,83.500000 -6.900000,41.750000
utm:54n 141.000000,0.500000 144.900000,83.500000 137.100000,41.750000
utm:60n 177.000000,0.500000 179.900000,83.500000 173.100000,41.750000
utm:1s -177.000000,-0.500000 -173.100000,-79.500000 -179.900000,-37.250000
utm:23s -45.000000,-0.500000 -41.100000,-79.500000 -48.900000,-37.250000
utm:56s 153.000000,-0.500000 156.900000,-79.500000 149.100000,-37.250000
utm:60s 177.000000,-0.500000 179.900000,-79.500000 173.100000,-37.250000
EOF
}

make_table() {
  echo "# projection	longitude	latitude	x	y: made by scripts/make-projection-figures.sh with cs2cs"
  points | while read -r projection rest; do
    local pairs
    pairs=$(tr ' ' '\n' <<<"$rest")
    paste <(awk -F, -v p="$projection" '{ print p "\t" $1 "\t" $2 }' <<<"$pairs") \
          <(awk -F, '{ print $2, $1 }' <<<"$pairs" | project "$projection")
  done
}

# Each line: a fixture, the projection it is drawn with, and its latitude,
# longitude and height columns (counted from 1; - for none). The first line
# of each fixture is its heading.
fixture_list() {
  cat <<'EOF'
utf8_bom_open_data_tokyo_places.csv jgd2011:9 2 3 -
gps_track_london_iso_time.csv utm:30n 2 3 4
degrees_latitude_95.csv jgd2011:9 2 3 -
degrees_longitude_200.csv jgd2011:9 2 3 -
zone_ix_square_lon_lat.csv jgd2011:1 2 1 -
zone_ix_square_lon_lat.csv jgd2011:9 2 1 -
EOF
}

# The expected figures of one fixture: each record's line number, then its
# x, y and height, or "not degrees" for a latitude beyond +-90 or a longitude
# beyond +-180, which no projection takes.
make_expected() {
  local fixture=$1 projection=$2 latitude=$3 longitude=$4 height=$5
  local records
  records=$(awk -F, -v lat="$latitude" -v lon="$longitude" -v h="$height" 'NR > 1 {
    sub(/\r$/, "")
    z = h == "-" ? "" : $h
    degrees = ($lat + 0 <= 90 && $lat + 0 >= -90 && $lon + 0 <= 180 && $lon + 0 >= -180) ? 1 : 0
    print NR, degrees, $lat, $lon, z
  }' "$fixtures/$fixture")
  echo "# line	x	y	z: $fixture drawn with --project=$projection, made by scripts/make-projection-figures.sh with cs2cs"
  {
    paste <(awk '$2 == 1 { print $1 }' <<<"$records") \
          <(awk '$2 == 1 { print $3, $4 }' <<<"$records" | project "$projection") \
          <(awk '$2 == 1 { print $5 }' <<<"$records")
    awk '$2 == 0 { print $1 "\tnot degrees" }' <<<"$records"
  } | sort -n -k1,1
}

expected_name() { echo "${1%.csv}.expected.${2/:/_}.tsv"; }

out=$fixtures
if $check; then
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
fi
make_table >"$out/cs2cs_projections.tsv"
names=(cs2cs_projections.tsv)
while read -r fixture projection latitude longitude height; do
  name=$(expected_name "$fixture" "$projection")
  make_expected "$fixture" "$projection" "$latitude" "$longitude" "$height" >"$out/$name"
  names+=("$name")
done < <(fixture_list)

if $check; then
  status=0
  for name in "${names[@]}"; do
    diff -u "$fixtures/$name" "$out/$name" || status=1
  done
  [ $status -eq 0 ] || echo "the committed figures differ from cs2cs's: run bash scripts/make-projection-figures.sh" >&2
  exit $status
fi
