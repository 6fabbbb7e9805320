// Answers of the account service, as the account client reads them.

#include "account/client/AccountAnswer.h"
#include "fuzz/FuzzTarget.h"

// Only an answer of kind Answered has its members read; other kinds end the run early.
STONETOWER_FUZZ_TARGET(input) {
    const Ruvan::AccountAnswer answer = Ruvan::AccountAnswer::FromText(std::string(input));
    if (answer.kind != Ruvan::AccountAnswer::Kind::Answered) return;
    fuzz::FuzzEnvironment::Require(answer.data.is_null() || answer.data.is_object(),
                                   "data is an object or null");
    // Members may be missing or hold another JSON type, so each read starts from a fresh number
    // and flag.
    for (const char* member : {"countdown", "status", "refuse_code", "surplus_play_time"}) {
        int number = 0;
        bool present = false;
        answer.ReadInt(member, number, present);
    }
    // The text members get the same treatment, with a new string for each.
    for (const char* member : {"openid", "uid", "token", "refuse_msg"}) {
        std::string text;
        bool present = false;
        answer.ReadText(member, text, present);
    }
    answer.RefusalText();
}
