/*
 * Keeps accounts, login tokens and phone codes in an SQLite file over a single connection. Open
 * must succeed before the other methods are used; it creates the file and the tables as needed.
 * Each method takes the mutex, prepares a Statement, binds values and steps it, so a read followed
 * by a write in one method is not split by another thread. Rows become Account and TokenRecord
 * values, with an empty optional for no match.
 */
#include "tools/account/AccountStore.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/services/UniqueId.h"

namespace accountservice {
namespace {

// A prepared statement, finalised when it goes.
class Statement {
  public:
    // If the SQL cannot be prepared, statement_ stays null: Row then reports no row, Run does
    // nothing, and finalising null is allowed.
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(statement_); }

    Statement& Bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the string need not live until the
        // step. Parameters count from 1, while the columns read below count from 0.
        sqlite3_bind_text(statement_, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Statement& Bind(int index, std::int64_t value) {
        sqlite3_bind_int64(statement_, index, value);
        return *this;
    }
    Statement& BindOptional(int index, const std::optional<std::int64_t>& value) {
        // An empty optional is stored as NULL, which FindAccount turns back into an empty play
        // time; storing 0 would mean no time left.
        if (value) return Bind(index, *value);
        sqlite3_bind_null(statement_, index);
        return *this;
    }
    bool Row() { return statement_ != nullptr && sqlite3_step(statement_) == SQLITE_ROW; }
    void Run() {
        // One step is enough for statements that return no rows.
        if (statement_ != nullptr) sqlite3_step(statement_);
    }
    std::string Text(int column) {
        // Valid only after Row returned true. SQLite gives a null pointer for NULL, and a
        // std::string must not be built from that.
        const unsigned char* text = sqlite3_column_text(statement_, column);
        return text == nullptr ? std::string() : std::string(reinterpret_cast<const char*>(text));
    }
    std::int64_t Int(int column) { return sqlite3_column_int64(statement_, column); }
    bool IsNull(int column) { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

  private:
    sqlite3_stmt* statement_ = nullptr;
};

// Runs at every Open and leaves existing tables as they are, so a column added here would not
// reach a database already on disk. A phone has at most one code, but can have many tokens, told
// apart by state.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS accounts (
    phone TEXT PRIMARY KEY,
    openid TEXT NOT NULL UNIQUE,
    uid TEXT NOT NULL UNIQUE,
    identity_status INTEGER NOT NULL DEFAULT 2,
    refuse_code INTEGER NOT NULL DEFAULT 0,
    refuse_msg TEXT NOT NULL DEFAULT '',
    play_time INTEGER
);
CREATE TABLE IF NOT EXISTS tokens (
    token TEXT PRIMARY KEY,
    phone TEXT NOT NULL,
    state INTEGER NOT NULL,
    last_beat INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS codes (
    phone TEXT PRIMARY KEY,
    code TEXT NOT NULL,
    issued_at INTEGER NOT NULL
);
)";

}  // namespace

AccountStore::~AccountStore() {
    // Closing needs every statement finalised; each Statement is local to a method, so none is
    // left by now. Closing a null handle does nothing.
    sqlite3_close(db_);
}

bool AccountStore::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool AccountStore::Open(const std::filesystem::path& file, std::string& problem) {
    const std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Made owner-only before SQLite opens it.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    // Only the creation matters here. An existing file keeps its mode and content, as the flags do
    // not truncate, and whether the database can be used is left to the SQLite call below.
    if (fd >= 0) ::close(fd);
    if (sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite normally hands out a handle even when opening fails, and the error text is read
        // from it; it is null only when memory ran out. The destructor closes it.
        problem =
            "cannot open " + file.string() + ": " + (db_ != nullptr ? sqlite3_errmsg(db_) : "no memory");
        return false;
    }
    // Waits up to 2000 ms for a lock held by another connection before a statement gives up.
    sqlite3_busy_timeout(db_, 2000);
    if (!Exec(kSchema)) {
        problem = "cannot set up " + file.string() + ": " + sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

std::optional<Account> AccountStore::FindAccount(const std::string& phone) {
    const std::lock_guard<std::recursive_mutex> lock(mutex_);
    Statement select(db_,
                     "SELECT openid, uid, identity_status, refuse_code, refuse_msg, play_time FROM accounts "
                     "WHERE phone = ?");
    select.Bind(1, phone);
    if (!select.Row()) return std::nullopt;
    Account account;
    account.phone = phone;
    account.openId = select.Text(0);
    account.uId = select.Text(1);
    account.identityStatus = static_cast<int>(select.Int(2));
    account.refuseCode = static_cast<int>(select.Int(3));
    account.refuseMsg = select.Text(4);
    // Int would read NULL as 0, so the NULL test is what keeps "no limit" apart from "no time
    // left".
    if (!select.IsNull(5)) account.playTime = select.Int(5);
    return account;
}

Account AccountStore::FindOrCreateAccount(const std::string& phone) {
    const std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Takes the mutex a second time on the same thread, which is why it is recursive; a plain one
    // would deadlock here and in SaveAccount.
    if (auto found = FindAccount(phone)) return *found;
    Account account;
    account.phone = phone;
    account.openId = engine::UniqueId::New();
    account.uId = engine::UniqueId::NewDigits(10);
    Statement insert(db_, "INSERT INTO accounts (phone, openid, uid) VALUES (?, ?, ?)");
    insert.Bind(1, phone).Bind(2, account.openId).Bind(3, account.uId).Run();
    // Not read back from the table: the fields not set here hold Account's own defaults, so those
    // need to agree with the column defaults in kSchema.
    return account;
}

void AccountStore::SaveAccount(const Account& account) {
    const std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Makes sure there is a row, since an UPDATE without a match changes nothing. The phone,
    // openid and uid are never rewritten, so for a new phone the ids are the ones made here, not
    // those in the argument.
    FindOrCreateAccount(account.phone);
    Statement update(
        db_,
        "UPDATE accounts SET identity_status = ?, refuse_code = ?, refuse_msg = ?, play_time = ? "
        "WHERE phone = ?");
    // Overwrites all four columns, so the caller must pass a current account and not one read
    // before another change.
    update.Bind(1, static_cast<std::int64_t>(account.identityStatus))
        .Bind(2, static_cast<std::int64_t>(account.refuseCode))
        .Bind(3, account.refuseMsg)
        .BindOptional(4, account.playTime)
        .Bind(5, account.phone)
        .Run();
}

std::optional<std::int64_t> AccountStore::CodeIssuedAt(const std::string& phone) {
    const std::lock_guard<std::recursive_mutex> lock(mutex_);
    Statement select(db_, "SELECT issued_at FROM codes WHERE phone = ?");
    select.Bind(1, phone);
    if (!select.Row()) return std::nullopt;
    return select.Int(0);
}

void AccountStore::PutCode(const std::string& phone, const std::string& code, std::int64_t issuedAt) {
    const std::lock_guard<std::recursive_mutex> lock(mutex_);
    // The phone is the primary key, so a new code replaces the old one, which stops working at
    // once.
    Statement put(db_, "INSERT OR REPLACE INTO codes (phone, code, issued_at) VALUES (?, ?, ?)");
    put.Bind(1, phone).Bind(2, code).Bind(3, issuedAt).Run();
}

bool AccountStore::TakeCode(const std::string& phone, const std::string& code, std::int64_t since) {
    const std::lock_guard<std::recursive_mutex> lock(mutex_);
    Statement select(db_, "SELECT code, issued_at FROM codes WHERE phone = ?");
    select.Bind(1, phone);
    if (!select.Row()) return false;
    // The limit itself still counts: with since at 1000, a code issued at 1000 is taken and one
    // from 999 is not.
    if (select.Text(0) != code || select.Int(1) < since) return false;
    // Deleted under the same lock as the check, so of two requests with the same code only one
    // gets true.
    Statement remove(db_, "DELETE FROM codes WHERE phone = ?");
    remove.Bind(1, phone).Run();
    return true;
}

std::string AccountStore::IssueToken(const std::string& phone, std::int64_t now) {
    const std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Comes before the insert, or the new token would be marked as replaced too. Signed-out tokens
    // keep their state, as only active ones match.
    Statement replace(db_, "UPDATE tokens SET state = ? WHERE phone = ? AND state = ?");
    replace.Bind(1, static_cast<std::int64_t>(TokenRecord::State::Replaced))
        .Bind(2, phone)
        .Bind(3, static_cast<std::int64_t>(TokenRecord::State::Active))
        .Run();
    const std::string token = engine::UniqueId::New() + engine::UniqueId::New();
    // The first beat is the login time, so play is counted from there.
    Statement insert(db_, "INSERT INTO tokens (token, phone, state, last_beat) VALUES (?, ?, ?, ?)");
    insert.Bind(1, token)
        .Bind(2, phone)
        .Bind(3, static_cast<std::int64_t>(TokenRecord::State::Active))
        .Bind(4, now)
        .Run();
    return token;
}

std::optional<TokenRecord> AccountStore::FindToken(const std::string& token) {
    const std::lock_guard<std::recursive_mutex> lock(mutex_);
    Statement select(db_, "SELECT phone, state, last_beat FROM tokens WHERE token = ?");
    select.Bind(1, token);
    if (!select.Row()) return std::nullopt;
    TokenRecord record;
    record.phone = select.Text(0);
    // States are stored as the enum's numbers, so changing those values would change the meaning
    // of rows already saved.
    record.state = static_cast<TokenRecord::State>(select.Int(1));
    record.lastBeat = select.Int(2);
    return record;
}

void AccountStore::SetTokenState(const std::string& token, TokenRecord::State state) {
    const std::lock_guard<std::recursive_mutex> lock(mutex_);
    Statement update(db_, "UPDATE tokens SET state = ? WHERE token = ?");
    // A token that is not in the table matches no row, and nothing is changed.
    update.Bind(1, static_cast<std::int64_t>(state)).Bind(2, token).Run();
}

void AccountStore::SetTokenBeat(const std::string& token, std::int64_t when) {
    const std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Touches only the beat, so it cannot bring a signed-out or replaced token back to life.
    Statement update(db_, "UPDATE tokens SET last_beat = ? WHERE token = ?");
    update.Bind(1, when).Bind(2, token).Run();
}

}  // namespace accountservice
