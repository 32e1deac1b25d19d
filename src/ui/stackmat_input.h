#pragma once
// The computer's sound input, where a Stackmat timer is plugged in: opened on
// the default input device, its sound handed on as samples of one channel
// (the first), from -1 to 1.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <span>
#include <vector>

class QAudioSource;
class QIODevice;

namespace tekora {

class StackmatInput : public QObject {
    Q_OBJECT

  public:
    using Listener = std::function<void(std::span<const float> samples)>;

    explicit StackmatInput(QObject* parent);
    ~StackmatInput() override;

    // Whether the computer has a sound input at all.
    static bool soundInputPresent();

    // Starts listening. False, with the reason for the user, when the
    // computer has no sound input or it cannot be opened.
    bool start(Listener listener, QString* problem);
    void stop();
    bool listening() const { return device_ != nullptr; }
    // Samples a second of the open input.
    int sampleRate() const { return sampleRate_; }

  private:
    void read();

    std::unique_ptr<QAudioSource> source_;
    QIODevice* device_ = nullptr;
    Listener listener_;
    int sampleRate_ = 0;
    std::vector<float> samples_;
};

}  // namespace tekora
