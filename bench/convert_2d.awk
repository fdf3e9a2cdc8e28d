# A straightforward awk conversion into LINE commands of a file of 2D points
# or of segment lines (four numbers), the yardstick for
# lintaro-convert --mode=vextal on the same file. Run it with mawk.
BEGIN { FS = ","; ORS = "\r\n"; print "#DRAW"; have = 0 }
{
  sub(/\r$/, "")
  if ($0 ~ /^[ \t]*$/) { have = 0; next }
  if (NF < 2) next
  if (NF >= 4) { x0 = $1 + 0; y0 = $2 + 0; have = 1; x = $3 + 0; y = $4 + 0 }
  else { x = $1 + 0; y = $2 + 0 }
  if (have && (x - x0 > 1e-12 || x0 - x > 1e-12 || y - y0 > 1e-12 || y0 - y > 1e-12))
    printf "\201\100LINE\201\100%.15g,%.15g, %.15g,%.15g\r\n", x0, y0, x, y
  x0 = x; y0 = y; have = 1
}
