local sum = 0
for i = 0, 199999 do
  local line = ("  wall" .. i % 97 .. " , " .. i .. " ,door, " .. i * 7 % 1000 .. ",  end "):upper()
  local parts = {}
  for field in (line .. ","):gmatch("([^,]*),") do parts[#parts + 1] = field:match("^ *(.-) *$") end
  local rest = 0
  for k, part in ipairs(parts) do
    if part == "DOOR" then rest = #parts - k + 1; break end
  end
  sum = (sum + #table.concat(parts, ";") + rest + parts[#parts]:byte(1)) % 1000003
end
print(sum)
