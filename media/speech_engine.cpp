// The spoken host's voice: Qt TextToSpeech through speech-dispatcher, in Czech.
// Built as a module of its own and loaded only once speech is first wanted, so
// a game that never speaks never loads the speech libraries. It knows no type
// of the game: the loader reaches it through the four functions below.
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QTextToSpeech>
#include <QVoice>
#include <memory>

namespace {

class Voice {
 public:
  Voice() {
    // speech-dispatcher first: it picks the Czech voice the machine has.
    const QStringList engines = QTextToSpeech::availableEngines();
    const QString engine = engines.contains(QStringLiteral("speechd")) ? QStringLiteral("speechd") : QString();
    if (engines.isEmpty()) return;
    tts_ = std::make_unique<QTextToSpeech>(engine);
    if (tts_->state() == QTextToSpeech::Error) {
      tts_.reset();
      return;
    }
    tts_->setLocale(QLocale(QLocale::Czech, QLocale::CzechRepublic));
    QObject::connect(tts_.get(), &QTextToSpeech::stateChanged, tts_.get(), [this](QTextToSpeech::State s) {
      if (s == QTextToSpeech::Ready && !next_.isEmpty()) tts_->say(next_.takeFirst());
    });
  }
  void Say(const QString& text, bool interrupt) {
    if (!tts_) return;
    if (interrupt) {
      next_.clear();
      tts_->stop();
    } else if (tts_->state() == QTextToSpeech::Speaking) {
      next_.append(text);
      return;
    }
    tts_->say(text);
  }
  void Stop() {
    next_.clear();
    if (tts_) tts_->stop();
  }

 private:
  std::unique_ptr<QTextToSpeech> tts_;
  QStringList next_;
};

}  // namespace

extern "C" {
__attribute__((visibility("default"))) void* otazovna_speech_open() {
  return new Voice;
}
__attribute__((visibility("default"))) void otazovna_speech_say(void* voice, const QString* text, int interrupt) {
  static_cast<Voice*>(voice)->Say(*text, interrupt != 0);
}
__attribute__((visibility("default"))) void otazovna_speech_stop(void* voice) {
  static_cast<Voice*>(voice)->Stop();
}
__attribute__((visibility("default"))) void otazovna_speech_close(void* voice) {
  delete static_cast<Voice*>(voice);
}
}
