/*
 * Reads and writes secrets through QtKeychain jobs and gives out the one keychain the program
 * shares. A request builds a job and passes it to `start`, which answers through a callback when
 * the job finishes or when its time is up. The shared instance lives in `chosen`; `replace`
 * changes what later calls of `current` return, while a caller that holds the old one keeps it.
 */
#include "platform/store/Keychain.h"

#include "platform/base/Text.h"
#include "platform/events/Callbacks.h"

#include <QPointer>

#include <qt6keychain/keychain.h>

namespace tarvello {
namespace {

constexpr auto SERVICE = "Tarvello"_L1;

/// Long enough to type the keychain's password.
constexpr std::chrono::seconds PATIENCE{45};

/// Answers once: with the job when it has finished, or with none when the secret service stays silent.
template <class Job>
void start(Job* job, const QString& name, QObject* context, std::function<void(const Job*)> answer)
{
    // Both callbacks share this flag and the first to run clears it. A job that finishes after 50
    // seconds finds it false, so its result is dropped.
    const auto waiting = std::make_shared<bool>(true);
    const auto finish = [waiting, answer = std::move(answer)](const Job* finished) {
        if (std::exchange(*waiting, false))
            guarded([&] { answer(finished); });
    };
    QObject::connect(job, &Job::finished, context, [finish, job] { finish(job); });
    callAfter(PATIENCE, context, [finish] { finish(nullptr); });
    job->setKey(name);
    job->start();
}

class SystemKeychain : public Keychain
{
    void read(const QString& name, QObject* context, Found found) override
    {
        using Job = QKeychain::ReadPasswordJob;
        start<Job>(new Job(SERVICE), name, context, [found](const Job* job) {
            // A missing entry counts as an answer and gives an empty array. Other errors, and the
            // null job of a timeout, give an unset one.
            const bool answered =
                job && (job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound);
            found(answered ? std::optional(job->binaryData()) : std::nullopt);
        });
    }

    void write(const QString& name, const QByteArray& secret, QObject* context, Written written) override
    {
        using Job = QKeychain::WritePasswordJob;
        auto* writer = new Job(SERVICE);
        writer->setBinaryData(secret);
        start<Job>(writer, name, context,
                   [written](const Job* job) { written(job && job->error() == QKeychain::NoError); });
    }
};

Ref<Keychain>& chosen()
{
    static Ref<Keychain> keychain = std::make_shared<SystemKeychain>();
    return keychain;
}

} // namespace

Ref<Keychain> Keychain::current()
{
    return chosen();
}

void Keychain::replace(Ref<Keychain> keychain)
{
    chosen() = std::move(keychain);
}

} // namespace tarvello
