local function grow(depth)
  if depth == 0 then return {} end
  return {grow(depth - 1), grow(depth - 1)}
end
local function check(tree)
  if tree[1] then return 1 + check(tree[1]) + check(tree[2]) end
  return 1
end
local function points(n)
  local result = nil
  for i = 0, n - 1 do result = {{i, i + 1, 2 * i}, result} end
  return result
end
local sum = 0
for _ = 1, 400 do sum = (sum + check(grow(12)) + points(2000)[1][3]) % 1000003 end
print(sum)
