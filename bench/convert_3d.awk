# A straightforward awk conversion into LINE2D and LINE3D commands of a file
# of points with or without z, or of segment lines (four or six numbers), the
# yardstick for lintaro-convert --mode=vextal3d on the same file. Run it with
# mawk.
BEGIN { FS = ","; ORS = "\r\n"; print "#VAR"; print "\201\100n"; print "#DRAW"; have = 0 }
{
  sub(/\r$/, "")
  if ($0 ~ /^[ \t]*$/) { have = 0; next }
  if (NF < 2) next
  if (NF >= 6) {
    x0 = $1 + 0; y0 = $2 + 0; z0 = $3 + 0; x = $4 + 0; y = $5 + 0; z = $6 + 0
    flat0 = flat = 0; have = 1
  } else if (NF >= 4) {
    x0 = $1 + 0; y0 = $2 + 0; z0 = 0; x = $3 + 0; y = $4 + 0; z = 0
    flat0 = flat = 1; have = 1
  } else if (NF == 3) { x = $1 + 0; y = $2 + 0; z = $3 + 0; flat = 0 }
  else { x = $1 + 0; y = $2 + 0; z = 0; flat = 1 }
  if (have && (x - x0 > 1e-12 || x0 - x > 1e-12 || y - y0 > 1e-12 || y0 - y > 1e-12 ||
               z - z0 > 1e-12 || z0 - z > 1e-12)) {
    if (flat0 && flat) printf "\201\100LINE2D\201\100n, %.15g,%.15g, %.15g,%.15g\r\n", x0, y0, x, y
    else printf "\201\100LINE3D\201\100n, %.15g,%.15g,%.15g, %.15g,%.15g,%.15g\r\n", x0, y0, z0, x, y, z
  }
  x0 = x; y0 = y; z0 = z; flat0 = flat; have = 1
}
