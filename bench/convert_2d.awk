# A straightforward awk conversion of a 2D point file into LINE commands,
# the yardstick for lintaro-convert --mode=vextal on the same file.
BEGIN { FS = ","; ORS = "\r\n"; print "#DRAW"; have = 0 }
{
  sub(/\r$/, "")
  if ($0 ~ /^[ \t]*$/) { have = 0; next }
  if (NF < 2) next
  x = $1 + 0; y = $2 + 0
  if (have && (x - x0 > 1e-12 || x0 - x > 1e-12 || y - y0 > 1e-12 || y0 - y > 1e-12))
    printf "\201\100LINE\201\100%.15g,%.15g, %.15g,%.15g\r\n", x0, y0, x, y
  x0 = x; y0 = y; have = 1
}
