/*
 * Opens the default sound input and hands each buffer it delivers to the listener as floats from
 * -1 to 1. start picks a one-channel format the device supports, opens a QAudioSource and connects
 * its device's readyRead to read. read converts the first channel of each frame into one vector
 * that it refills on every call. stop, which start and the destructor both call first, drops the
 * source, the device pointer and the listener, so a second start replaces the first.
 */
#include "ui/stackmat_input.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>
#include <cstring>

namespace tekora {

namespace {

// The Stackmat's 1200 baud needs a few samples a bit; any rate a sound card
// offers has them.
QAudioFormat chosenFormat(const QAudioDevice& device) {
    // The device's own sample rate is kept; only the channel count and sample type are tried.
    QAudioFormat format = device.preferredFormat();
    format.setChannelCount(1);
    // Float is tried first; the first type the device accepts with one channel is used.
    for (const QAudioFormat::SampleFormat sampleFormat :
         {QAudioFormat::Float, QAudioFormat::Int16, QAudioFormat::Int32, QAudioFormat::UInt8}) {
        format.setSampleFormat(sampleFormat);
        if (device.isFormatSupported(format)) return format;
    }
    // Several channels then: the first is read.
    return device.preferredFormat();
}

template <typename Sample>
Sample sampleAt(const char* bytes) {
    Sample value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

}  // namespace

StackmatInput::StackmatInput(QObject* parent) : QObject(parent) {}

bool StackmatInput::soundInputPresent() {
    return !QMediaDevices::defaultAudioInput().isNull();
}

StackmatInput::~StackmatInput() {
    stop();
}

bool StackmatInput::start(Listener listener, QString* problem) {
    stop();
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull()) {
        if (problem) *problem = tr("このコンピューターには音声入力がありません。");
        return false;
    }
    const QAudioFormat format = chosenFormat(device);
    source_ = std::make_unique<QAudioSource>(device, format);
    // Sound in small buffers: a packet is timed by the moment its buffer came.
    source_->setBufferSize(format.bytesForDuration(50'000));
    device_ = source_->start();
    if (device_ == nullptr || source_->error() != QAudio::NoError) {
        if (problem) *problem = tr("音声入力「%1」を開けません。").arg(device.description());
        // The device pointer belongs to this source, so both are dropped together and listening()
        // is false afterwards.
        source_.reset();
        device_ = nullptr;
        return false;
    }
    listener_ = std::move(listener);
    sampleRate_ = format.sampleRate();
    connect(device_, &QIODevice::readyRead, this, &StackmatInput::read);
    return true;
}

void StackmatInput::stop() {
    if (source_) source_->stop();
    source_.reset();
    device_ = nullptr;
    listener_ = nullptr;
}

void StackmatInput::read() {
    if (!device_ || !source_) return;
    const QByteArray bytes = device_->readAll();
    const QAudioFormat format = source_->format();
    const int frameBytes = format.bytesPerFrame();
    if (frameBytes <= 0) return;
    // Integer division: bytes past the last whole frame of this read are not converted.
    const qsizetype frames = bytes.size() / frameBytes;
    // The vector is reused between reads, so the span the listener gets is overwritten by the next
    // read.
    samples_.resize(static_cast<std::size_t>(frames));
    for (qsizetype i = 0; i < frames; ++i) {
        const char* at = bytes.constData() + i * frameBytes;  // the first channel
        float sample = 0;
        switch (format.sampleFormat()) {
            case QAudioFormat::Float:
                sample = sampleAt<float>(at);
                break;
            case QAudioFormat::Int16:
                // -32768 gives exactly -1, and 32767 gives just under 1.
                sample = sampleAt<std::int16_t>(at) / 32768.0f;
                break;
            case QAudioFormat::Int32:
                sample = static_cast<float>(sampleAt<std::int32_t>(at) / 2147483648.0);
                break;
            case QAudioFormat::UInt8:
                // Unsigned with 128 as silence: 0 gives -1, and 255 gives 127/128.
                sample = (sampleAt<std::uint8_t>(at) - 128) / 128.0f;
                break;
            default:
                // Any other sample type reads as silence, 0.
                break;
        }
        samples_[static_cast<std::size_t>(i)] = sample;
    }
    if (listener_ && !samples_.empty()) listener_(samples_);
}

}  // namespace tekora
