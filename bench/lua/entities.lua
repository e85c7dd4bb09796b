-- A group is a pair of its code and value, and a record is a list of groups.
local function assoc(code, data)
  for _, group in ipairs(data) do if group[1] == code then return group end end
end
local function subst(new, old, data)
  local result = {}
  for k, group in ipairs(data) do result[k] = group == old and new or group end
  return result
end
local function lineData(i)
  return {{-1, i}, {0, "LINE"}, {5, "2F"}, {8, "0"}, {62, i % 255}, {10, i, 2 * i, 0},
          {11, i + 1, i, 0}, {370, -1}}
end
local function retouch(data, layer)
  data = subst({8, layer}, assoc(8, data), data)
  local old = assoc(62, data)
  data = subst({62, (old[2] + 1) % 256}, old, data)
  local point = assoc(10, data)
  data = subst({10, point[2] + 1, point[3] + 1, point[4] + 1}, point, data)
  if not assoc(6, data) then data[#data + 1] = {6, "DASHED"} end
  return data
end
local sum = 0
for i = 0, 59999 do
  local data = retouch(retouch(lineData(i), "WALLS"), "DOORS")
  sum = (sum + assoc(62, data)[2] + assoc(10, data)[2] + #data[4][2] + #data) % 1000003
end
print(sum)
