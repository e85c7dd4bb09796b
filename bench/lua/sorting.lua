local function before(a, b)
  if a[1] == b[1] then return a[2] < b[2] end
  return a[1] < b[1]
end
local rounds, sum = 1000, 0
for _ = 1, rounds do
  local points = {}
  for i = 0, 199 do table.insert(points, 1, {(i * 37) % 101, ((i + rounds) * 11) % 17}) end
  local sorted = {table.unpack(points)}
  table.sort(sorted, before)
  for k, p in ipairs(sorted) do sum = (sum + (k - 1) * p[1] + p[2]) % 1000003 end
  sorted = {table.unpack(points)}
  table.sort(sorted, function(a, b) return a[2] > b[2] end)
  for k, p in ipairs(sorted) do sum = (sum + (k - 1) * p[2]) % 1000003 end
end
print(sum)
