local function map(f, a, b)
  local r = {}
  for k = 1, b and math.min(#a, #b) or #a do r[k] = f(a[k], b and b[k]) end
  return r
end
local function sum(t) local s = 0 for _, x in ipairs(t) do s = s + x end return s end
local function square(x) return x * x end
local items = {}
for i = 99, 0, -1 do items[#items + 1] = i end
local rest = {table.unpack(items, 2)}
local total = 0
for _ = 1, 12000 do
  local kept, first = 0, nil
  for _, x in ipairs(items) do if x % 3 ~= 0 then kept = kept + 1 end end
  for _, x in ipairs(items) do if x < 50 then first = x break end end
  total = (total + sum(map(square, items)) + sum(map(function(x, y) return y - x end, rest, items))
           + math.max(table.unpack(map(function(x) return (x * 7) % 101 end, items)))
           + kept + first) % 1000003
end
print(total)
