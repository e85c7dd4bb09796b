local function safe(column, placed, distance)
  if placed == nil then return true end
  if column == placed[1] then return false end
  if math.abs(column - placed[1]) == distance then return false end
  return safe(column, placed[2], distance + 1)
end
local function solve(row, size, placed)
  if row == size then return 1 end
  local count = 0
  for column = 0, size - 1 do
    if safe(column, placed, 1) then count = count + solve(row + 1, size, {column, placed}) end
  end
  return count
end
local total = 0
for _ = 1, 40 do total = total + solve(0, 8, nil) end
print(total)
