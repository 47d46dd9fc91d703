#include "server/store/RedisStore.h"

#include <hiredis/hiredis.h>

#include <cstring>
#include <unordered_map>
#include <utility>
#include <vector>

namespace board {
namespace {

// Keys carry hash tags: one player's data (profile, values, write counter) shares a slot, and each
// category's ranking is one sorted set.
std::string DeviceKey(std::string_view id) { return "rt:{d:" + std::string(id) + "}"; }
std::string RankKey(Category c) { return "rt:{r:" + std::string(CategoryKey(c)) + "}"; }
constexpr const char* kDevicePrefix = "rt:{d:";
constexpr const char* kSeqKey = "rt:{seq}";

// Members are "<inverted arrival, 15 digits>:<device id>": among equal scores a reverse range orders members
// by descending text, so whoever reached the value first ranks first.
constexpr const char* kRegisterScript = R"(
if redis.call('EXISTS', KEYS[1]) == 1 then return 0 end
redis.call('HSET', KEYS[1], 'token', ARGV[1], 'name', '', 'weapon', 'fist0', 'hat', 'hat0')
for i = 0, 2 do
  local m = string.format('%015d', 999999999999999 - redis.call('INCR', KEYS[5])) .. ':' .. ARGV[2]
  redis.call('ZADD', KEYS[2 + i], 0, m)
  redis.call('HSET', KEYS[1], 'v' .. i, 0, 'm' .. i, m)
end
return 1
)";

constexpr const char* kRaiseScript = R"(
if redis.call('EXISTS', KEYS[1]) == 0 then return {} end
local out = {}
for i = 0, 2 do
  local old = tonumber(redis.call('HGET', KEYS[1], 'v' .. i))
  local new = tonumber(ARGV[i + 1])
  if new > old then
    local m = string.format('%015d', 999999999999999 - redis.call('INCR', KEYS[5])) .. ':' .. ARGV[4]
    redis.call('ZREM', KEYS[2 + i], redis.call('HGET', KEYS[1], 'm' .. i))
    redis.call('ZADD', KEYS[2 + i], new, m)
    redis.call('HSET', KEYS[1], 'v' .. i, new, 'm' .. i, m)
    old = new
  end
  out[i + 1] = old
end
return out
)";

constexpr const char* kPageScript = R"(
local count = tonumber(ARGV[1])
local start, mid = 0, 0
if ARGV[4] ~= '' then
  local m = redis.call('HGET', ARGV[3] .. ARGV[4] .. '}', ARGV[2])
  if not m then return {-1} end
  local r = redis.call('ZREVRANK', KEYS[1], m)
  if not r then return {-1} end
  local total = redis.call('ZCARD', KEYS[1])
  start = math.max(0, math.min(r - math.floor(count / 2), total - count))
  mid = r - start
end
local out = {start, mid}
for _, m in ipairs(redis.call('ZREVRANGE', KEYS[1], start, start + count - 1)) do
  local id = string.sub(m, 17)
  local h = redis.call('HMGET', ARGV[3] .. id .. '}', 'name', 'v0', 'v1', 'v2')
  out[#out + 1] = id
  out[#out + 1] = h[1] or ''
  out[#out + 1] = tonumber(h[2]) or 0
  out[#out + 1] = tonumber(h[3]) or 0
  out[#out + 1] = tonumber(h[4]) or 0
end
return out
)";

constexpr const char* kSetFieldsScript = R"(
if redis.call('EXISTS', KEYS[1]) == 0 then return 0 end
redis.call('HSET', KEYS[1], unpack(ARGV))
return 1
)";

constexpr const char* kCountWriteScript = R"(
local n = redis.call('INCR', KEYS[1])
if n == 1 then redis.call('EXPIRE', KEYS[1], ARGV[1]) end
return n
)";

struct ReplyDeleter {
    void operator()(redisReply* r) const { freeReplyObject(r); }
};
using Reply = std::unique_ptr<redisReply, ReplyDeleter>;

std::string_view Text(const redisReply* r) {
    return r && (r->type == REDIS_REPLY_STRING || r->type == REDIS_REPLY_STATUS)
               ? std::string_view(r->str, r->len)
               : std::string_view();
}

class RedisStore final : public Store {
public:
    explicit RedisStore(const RedisAddress& a) {
        timeval connectTimeout{2, 0};
        ctx_ = a.socketPath.empty() ? redisConnectWithTimeout(a.host.c_str(), a.port, connectTimeout)
                                    : redisConnectUnixWithTimeout(a.socketPath.c_str(), connectTimeout);
        if (!ctx_ || ctx_->err) {
            std::string why = ctx_ ? ctx_->errstr : "out of memory";
            redisFree(ctx_);
            ctx_ = nullptr;
            throw StoreError("redis connect " + (a.socketPath.empty() ? a.host : a.socketPath) + ": " + why);
        }
        timeval commandTimeout{2, 0};
        redisSetTimeout(ctx_, commandTimeout);
    }
    ~RedisStore() override { redisFree(ctx_); }

    bool Broken() const override { return broken_; }

    bool AddDevice(std::string_view id, std::string_view tokenHash) override {
        Reply r = Script(kRegisterScript, WriteKeys(id), {tokenHash, id});
        return r->type == REDIS_REPLY_INTEGER && r->integer == 1;
    }

    std::optional<std::string> TokenHash(std::string_view id) override {
        Reply r = Call({"HGET", DeviceKey(id), "token"});
        if (r->type != REDIS_REPLY_STRING) return std::nullopt;
        return std::string(Text(r.get()));
    }

    std::optional<Profile> ProfileOf(std::string_view id) override {
        Reply r = Call({"HMGET", DeviceKey(id), "token", "name", "weapon", "hat"});
        if (r->type != REDIS_REPLY_ARRAY || r->elements != 4 || r->element[0]->type != REDIS_REPLY_STRING)
            return std::nullopt;
        return Profile{std::string(Text(r->element[1])), std::string(Text(r->element[2])),
                       std::string(Text(r->element[3]))};
    }

    std::optional<PostData> RaiseValues(std::string_view id, const PostData& v) override {
        std::string b = std::to_string(v.beltLevel), c = std::to_string(v.coinCombo),
                    s = std::to_string(v.score);
        Reply r = Script(kRaiseScript, WriteKeys(id), {b, c, s, id});
        if (r->type != REDIS_REPLY_ARRAY || r->elements != 3) return std::nullopt;
        return PostData{int32_t(r->element[0]->integer), int32_t(r->element[1]->integer),
                        int32_t(r->element[2]->integer)};
    }

    bool SetName(std::string_view id, std::string_view name) override {
        return SetFields(id, {"name", name});
    }

    bool SetTitle(std::string_view id, const TitleChoice& t) override {
        return SetFields(id, {"weapon", t.weapon, "hat", t.hat});
    }

    std::optional<RankPage> PageAround(Category category, std::string_view around, int count) override {
        std::string field = "m" + std::to_string(int(category)), n = std::to_string(count);
        Reply r = Script(kPageScript, {RankKey(category)}, {n, field, kDevicePrefix, around});
        if (r->type != REDIS_REPLY_ARRAY || r->elements < 2) return std::nullopt;
        RankPage page;
        page.firstRank = int32_t(r->element[0]->integer + 1);
        page.midPos = int32_t(r->element[1]->integer);
        for (size_t i = 2; i + 4 < r->elements; i += 5) {
            redisReply** e = r->element + i;
            page.rows.push_back({std::string(Text(e[0])),
                                 std::string(Text(e[1])),
                                 {int32_t(e[2]->integer), int32_t(e[3]->integer), int32_t(e[4]->integer)}});
        }
        return page;
    }

    int64_t CountWrite(std::string_view id, int64_t window, int windowSeconds) override {
        std::string key = DeviceKey(id) + ":w" + std::to_string(window);
        Reply r = Script(kCountWriteScript, {key}, {std::to_string(windowSeconds * 2)});
        return r->type == REDIS_REPLY_INTEGER ? r->integer : 0;
    }

private:
    static std::vector<std::string> WriteKeys(std::string_view id) {
        return {DeviceKey(id), RankKey(Category::BeltLevel), RankKey(Category::CoinCombo),
                RankKey(Category::Score), kSeqKey};
    }

    bool SetFields(std::string_view id, std::initializer_list<std::string_view> fields) {
        Reply r = Script(kSetFieldsScript, {DeviceKey(id)}, fields);
        return r->type == REDIS_REPLY_INTEGER && r->integer == 1;
    }

    Reply Call(std::initializer_list<std::string_view> args) {
        return Call(std::vector<std::string_view>(args));
    }

    Reply Call(const std::vector<std::string_view>& args) {
        std::vector<const char*> argv;
        std::vector<size_t> lens;
        for (auto a : args) {
            argv.push_back(a.data());
            lens.push_back(a.size());
        }
        auto* raw =
            static_cast<redisReply*>(redisCommandArgv(ctx_, int(argv.size()), argv.data(), lens.data()));
        if (!raw) {
            broken_ = true;
            throw StoreError(std::string("redis: ") + (ctx_->err ? ctx_->errstr : "no reply"));
        }
        Reply r(raw);
        if (r->type == REDIS_REPLY_ERROR && std::strncmp(r->str, "NOSCRIPT", 8) != 0)
            throw StoreError("redis: " + std::string(Text(r.get()).empty() ? r->str : Text(r.get())));
        return r;
    }

    // Runs a script by its digest, loading it once per connection (again if the server forgot it).
    Reply Script(const char* script, const std::vector<std::string>& keys,
                 std::initializer_list<std::string_view> args) {
        std::string& sha = digests_[script];
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (sha.empty()) sha = Text(Call({"SCRIPT", "LOAD", script}).get());
            std::string numKeys = std::to_string(keys.size());
            std::vector<std::string_view> argv{"EVALSHA", sha, numKeys};
            argv.insert(argv.end(), keys.begin(), keys.end());
            argv.insert(argv.end(), args.begin(), args.end());
            Reply r = Call(argv);
            if (r->type != REDIS_REPLY_ERROR) return r;
            sha.clear();
        }
        throw StoreError("redis: script could not be loaded");
    }

    redisContext* ctx_ = nullptr;
    bool broken_ = false;
    std::unordered_map<const char*, std::string> digests_;
};

}  // namespace

std::unique_ptr<Store> OpenRedisStore(const RedisAddress& address) {
    return std::make_unique<RedisStore>(address);
}

}  // namespace board
