#include "server/store/RedisStore.h"

#include <hiredis/hiredis.h>

#include <array>
#include <charconv>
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
constexpr const char* kSeqKey = "rt:{seq}";

// A member of a ranking set is a whole row: "<inverted arrival>:<id>:<belt>:<combo>:<score>:<name>", so a
// page is one range read. Among equal scores a reverse range orders members by descending text, and the
// inverted arrival (15 digits) puts whoever reached the value first ahead. The device hash keeps, per
// category i, the value vi, the arrival prefix si and the current member mi; Rewrite puts the members back in
// step.
constexpr std::string_view kRewriteLua = R"(
local function Rewrite(dev, id, ranks)
  local h = redis.call('HMGET', dev, 'name', 'v0', 'v1', 'v2', 's0', 's1', 's2', 'm0', 'm1', 'm2')
  local tail = ':' .. id .. ':' .. h[2] .. ':' .. h[3] .. ':' .. h[4] .. ':' .. h[1]
  for i = 0, 2 do
    if h[8 + i] then redis.call('ZREM', ranks[i + 1], h[8 + i]) end
    local m = h[5 + i] .. tail
    redis.call('ZADD', ranks[i + 1], h[2 + i], m)
    redis.call('HSET', dev, 'm' .. i, m)
  end
end
local function Arrival(seqKey)
  return string.format('%015d', 999999999999999 - redis.call('INCR', seqKey))
end
)";

// KEYS: device, three rankings, sequence. ARGV: token digest, id.
const std::string kRegisterScript = std::string(kRewriteLua) + R"(
if redis.call('EXISTS', KEYS[1]) == 1 then return 0 end
redis.call('HSET', KEYS[1], 'token', ARGV[1], 'name', '', 'weapon', 'fist0', 'hat', 'hat0', 'v0', 0, 'v1', 0, 'v2', 0)
for i = 0, 2 do redis.call('HSET', KEYS[1], 's' .. i, Arrival(KEYS[5])) end
Rewrite(KEYS[1], ARGV[2], {KEYS[2], KEYS[3], KEYS[4]})
return 1
)";

// KEYS as above. ARGV: three values, id. Returns the stored values, or an empty list for an unknown device.
const std::string kRaiseScript = std::string(kRewriteLua) + R"(
if redis.call('EXISTS', KEYS[1]) == 0 then return {} end
local out, raised = {}, false
for i = 0, 2 do
  local old = tonumber(redis.call('HGET', KEYS[1], 'v' .. i))
  local new = tonumber(ARGV[i + 1])
  if new > old then
    redis.call('HSET', KEYS[1], 'v' .. i, new, 's' .. i, Arrival(KEYS[5]))
    old, raised = new, true
  end
  out[i + 1] = old
end
if raised then Rewrite(KEYS[1], ARGV[4], {KEYS[2], KEYS[3], KEYS[4]}) end
return out
)";

// KEYS: device, three rankings. ARGV: id, name.
const std::string kNameScript = std::string(kRewriteLua) + R"(
if redis.call('EXISTS', KEYS[1]) == 0 then return 0 end
redis.call('HSET', KEYS[1], 'name', ARGV[2])
Rewrite(KEYS[1], ARGV[1], {KEYS[2], KEYS[3], KEYS[4]})
return 1
)";

// KEYS: device. ARGV: weapon, hat.
const std::string kTitleScript = R"(
if redis.call('EXISTS', KEYS[1]) == 0 then return 0 end
redis.call('HSET', KEYS[1], 'weapon', ARGV[1], 'hat', ARGV[2])
return 1
)";

// KEYS: ranking. ARGV: count, member field, device key of `around` (empty for the top).
// Returns start, mid and the members; {-1} for an unknown device.
const std::string kPageScript = R"(
local count = tonumber(ARGV[1])
local start, mid = 0, 0
if ARGV[3] ~= '' then
  local m = redis.call('HGET', ARGV[3], ARGV[2])
  if not m then return {-1} end
  local r = redis.call('ZREVRANK', KEYS[1], m)
  if not r then return {-1} end
  local total = redis.call('ZCARD', KEYS[1])
  start = math.max(0, math.min(r - math.floor(count / 2), total - count))
  mid = r - start
end
local out = redis.call('ZREVRANGE', KEYS[1], start, start + count - 1)
table.insert(out, 1, mid)
table.insert(out, 1, start)
return out
)";

// KEYS: device, its counter for this window. ARGV: token digest, counter lifetime, limit. Answers the
// Admission: 0 unknown device, 1 wrong token, 2 limited, 3 admitted. Both digests are of 256-bit random
// tokens, so a plain comparison tells an attacker nothing.
const std::string kAdmitScript = R"(
local stored = redis.call('HGET', KEYS[1], 'token')
if not stored then return 0 end
if stored ~= ARGV[1] then return 1 end
local n = redis.call('INCR', KEYS[2])
if n == 1 then redis.call('EXPIRE', KEYS[2], ARGV[2]) end
if n > tonumber(ARGV[3]) then return 2 end
return 3
)";

// KEYS: the address's counter for this window. ARGV: counter lifetime, limit. 1 when admitted.
const std::string kRegistrationScript = R"(
local n = redis.call('INCR', KEYS[1])
if n == 1 then redis.call('EXPIRE', KEYS[1], ARGV[1]) end
if n > tonumber(ARGV[2]) then return 0 end
return 1
)";

// Reads a member back into a row; false for one that is not of the form above.
bool ParseMember(std::string_view m, RankedRow& row) {
    std::array<std::string_view, 6> parts;
    for (size_t i = 0; i < 5; ++i) {
        size_t colon = m.find(':');
        if (colon == std::string_view::npos) return false;
        parts[i] = m.substr(0, colon);
        m.remove_prefix(colon + 1);
    }
    parts[5] = m;
    row.id = parts[1];
    row.name = parts[5];
    int32_t* values[3] = {&row.values.beltLevel, &row.values.coinCombo, &row.values.score};
    for (size_t i = 0; i < 3; ++i) {
        auto [end, ec] =
            std::from_chars(parts[2 + i].data(), parts[2 + i].data() + parts[2 + i].size(), *values[i]);
        if (ec != std::errc() || end != parts[2 + i].data() + parts[2 + i].size()) return false;
    }
    return true;
}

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
            throw StoreError("redis connect " +
                             (a.socketPath.empty() ? a.host + ":" + std::to_string(a.port) : a.socketPath) +
                             ": " + why);
        }
        timeval commandTimeout{2, 0};
        redisSetTimeout(ctx_, commandTimeout);
        if (!a.password.empty()) {
            try {
                Call({"AUTH", a.password});
            } catch (const StoreError&) {
                redisFree(ctx_);
                ctx_ = nullptr;
                throw StoreError("redis refused the password");  // never the password itself
            }
        }
    }
    ~RedisStore() override { redisFree(ctx_); }

    bool Broken() const override { return broken_; }

    bool AddDevice(std::string_view id, std::string_view tokenHash) override {
        return IsOne(Script(kRegisterScript, WriteKeys(id), {tokenHash, id}));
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
        auto keys = WriteKeys(id);
        keys.pop_back();
        return IsOne(Script(kNameScript, keys, {id, name}));
    }

    bool SetTitle(std::string_view id, const TitleChoice& t) override {
        return IsOne(Script(kTitleScript, {DeviceKey(id)}, {t.weapon, t.hat}));
    }

    std::optional<RankPage> PageAround(Category category, std::string_view around, int count) override {
        std::string field = "m" + std::to_string(int(category)), n = std::to_string(count);
        std::string device = around.empty() ? std::string() : DeviceKey(around);
        Reply r = Script(kPageScript, {RankKey(category)}, {n, field, device});
        if (r->type != REDIS_REPLY_ARRAY || r->elements < 2 || r->element[0]->integer < 0)
            return std::nullopt;
        RankPage page;
        page.firstRank = int32_t(r->element[0]->integer + 1);
        page.midPos = int32_t(r->element[1]->integer);
        page.rows.resize(r->elements - 2);
        for (size_t i = 2; i < r->elements; ++i)
            if (!ParseMember(Text(r->element[i]), page.rows[i - 2]))
                throw StoreError("redis: malformed ranking entry");
        return page;
    }

    Admission AdmitWrite(std::string_view id, std::string_view tokenHash, const WriteWindow& w) override {
        std::string counter = DeviceKey(id) + ":w" + std::to_string(w.number);
        Reply r = Script(kAdmitScript, {DeviceKey(id), counter},
                         {tokenHash, std::to_string(w.seconds * 2), std::to_string(w.limit)});
        if (r->type != REDIS_REPLY_INTEGER || r->integer < 0 || r->integer > 3)
            throw StoreError("redis: unexpected admission answer");
        return Admission(r->integer);
    }

    bool AdmitRegistration(std::string_view address, const WriteWindow& w) override {
        std::string counter = "rt:{a:" + std::string(address) + "}:w" + std::to_string(w.number);
        return IsOne(
            Script(kRegistrationScript, {counter}, {std::to_string(w.seconds * 2), std::to_string(w.limit)}));
    }

private:
    static std::vector<std::string> WriteKeys(std::string_view id) {
        return {DeviceKey(id), RankKey(Category::BeltLevel), RankKey(Category::CoinCombo),
                RankKey(Category::Score), kSeqKey};
    }

    static bool IsOne(const Reply& r) { return r->type == REDIS_REPLY_INTEGER && r->integer == 1; }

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
    Reply Script(const std::string& script, const std::vector<std::string>& keys,
                 std::initializer_list<std::string_view> args) {
        std::string& sha = digests_[&script];
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (sha.empty()) sha = Text(Call({"SCRIPT", "LOAD", std::string_view(script)}).get());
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
    std::unordered_map<const std::string*, std::string> digests_;
};

}  // namespace

std::unique_ptr<Store> OpenRedisStore(const RedisAddress& address) {
    return std::make_unique<RedisStore>(address);
}

}  // namespace board
