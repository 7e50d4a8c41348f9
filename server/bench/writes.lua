-- wrk script: every request writes one entry, a name from a pool of 20,000 (the first 10,000 are the
-- seeded ones, so about half the writes update an entry and half add one) with a random score.
-- Usage: wrk ... -s writes.lua http://127.0.0.1:PORT -- PRIVATE_CODE

local threads = 0

function setup(thread)
    threads = threads + 1
    thread:set("id", threads)
end

function init(args)
    code = args[1]
    math.randomseed(os.time() * 100 + id)
end

function request()
    local name = "bench" .. math.random(0, 19999)
    return wrk.format("GET", "/" .. code .. "/add/" .. name .. "/" .. math.random(0, 1000000))
end
