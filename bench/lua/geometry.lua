local function px(p) return p[1] end
local function py(p) return p[2] end
local function vsub(a, b) return {px(a) - px(b), py(a) - py(b)} end
local function dot(a, b) return px(a) * px(b) + py(a) * py(b) end
local function dist2(a, b) local d = vsub(a, b) return dot(d, d) end
local function nearest(p, points, best)
  if points == nil then return best end
  local d = dist2(p, points[1])
  return nearest(p, points[2], (best == nil or d < best) and d or best)
end
local points = nil
for i = 0, 39 do points = {{(i * 37) % 101, (i * 53) % 97}, points} end
local sum = 0
for i = 0, 7999 do sum = (sum + nearest({i % 103, (i * 7) % 89}, points, nil)) % 1000003 end
print(sum)
