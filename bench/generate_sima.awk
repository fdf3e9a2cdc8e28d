# Writes a SIMA file of lots on a grid, for the benchmarks of the SIMA
# reading: the header, the coordinate block (A00 … A99) with every point of
# the grid, then one parcel (D00 … D99) for each lot, its twelve corners and
# side points listed round it by number. Lots share their sides, so most
# points are named by two or four parcels, and the two points inside each
# lot by none. About half the points have a height.
#   megabytes   the file's size, about (default 45)
#   points      instead: the number of points (the size follows)
#   style       padded (default): fields padded with spaces as surveying
#               programs write them, CR LF; compact: no padding, no point
#               names, LF, a parcel on every second lot only, so that 40
#               million points take about 2 GB
BEGIN {
  srand(20261217)
  if (style == "") style = "padded"
  compact = style == "compact"
  across = 100                        # lots in a row
  columns = 3 * across + 1            # points in a row of the grid
  if (points > 0) {
    rows = int(points / columns / 3)
  } else {
    if (megabytes == "") megabytes = 45
    # Bytes a row of lots takes: its three rows of points and its parcels.
    row_bytes = compact ? 3 * columns * 42 + across / 2 * 186 : 3 * columns * 66 + across * 419
    rows = int(megabytes * 1000000 / row_bytes)
  }
  if (rows < 1) rows = 1
  end_line = compact ? "\n" : "\r\n"

  printf "G00,04,BENCHMARK LOTS,%s", end_line
  printf "Z00, /* coordinates */,%s", end_line
  printf "A00,%s", end_line
  for (row = 0; row <= 3 * rows; row++) {
    for (column = 0; column < columns; column++) {
      n = row * columns + column + 1
      x = sprintf("%.3f", -39500 - 10 * row + rand() - 0.5)
      y = sprintf("%.3f", 60000 + 10 * column + rand() - 0.5)
      h = rand() < 0.5 ? sprintf("%.3f", 12 + rand() * 3) : ""
      if (compact) {
        printf "A01,%d,,%s,%s,%s,%s", n, x, y, h, end_line
      } else {
        printf "A01,%5d,%-20s,%11s,%11s,%8s,%s", n, "K-" n, x, y, h, end_line
      }
    }
  }
  printf "A99,%s", end_line
  printf "Z00, /* parcels */,%s", end_line
  parcel = 0
  for (lot_row = 0; lot_row < rows; lot_row++) {
    for (lot = 0; lot < across; lot++) {
      if (compact && (lot_row * across + lot) % 2 == 1) continue
      parcel++
      if (compact) {
        printf "D00,%d,%d-%d,%s", parcel, lot_row + 1, lot + 1, end_line
      } else {
        printf "D00,%5d,%d-%d,%s", parcel, lot_row + 1, lot + 1, end_line
      }
      # Round the lot's 3 by 3 steps: along the top, down the right side,
      # back along the bottom and up the left side.
      top = 3 * lot_row
      left = 3 * lot
      count = 0
      for (i = 0; i < 3; i++) corner[count++] = top * columns + left + i
      for (i = 0; i < 3; i++) corner[count++] = (top + i) * columns + left + 3
      for (i = 3; i > 0; i--) corner[count++] = (top + 3) * columns + left + i
      for (i = 3; i > 0; i--) corner[count++] = (top + i) * columns + left
      for (i = 0; i < count; i++) {
        n = corner[i] + 1
        if (compact) {
          printf "B01,%d,,%s", n, end_line
        } else {
          printf "B01,%5d,%-20s,%s", n, "K-" n, end_line
        }
      }
      printf "D99,%s", end_line
    }
  }
}
