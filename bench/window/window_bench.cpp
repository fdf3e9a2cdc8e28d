// Runs without a display (Qt's offscreen platform unless QT_QPA_PLATFORM is
// set):   build/bench/window/window_bench

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/conversion.h"
#include "app/cp932_text.h"
#include "overfull_input.h"
#include "app/main_window.h"

namespace {

using lintaro::app::FileChooser;
using lintaro::app::Message;
using lintaro::app::MessageBox;
using lintaro::app::OpenFileAnswer;
using lintaro::app::OpenFileRequest;

class FixedChooser final : public FileChooser {
 public:
  explicit FixedChooser(QString path) : path_(std::move(path)) {}
  std::optional<OpenFileAnswer> Choose(const OpenFileRequest&) override { return OpenFileAnswer{path_, 0}; }

 private:
  QString path_;
};

class CountingMessageBox final : public MessageBox {
 public:
  explicit CountingMessageBox(int& count) : count_(count) {}
  void Show(QWidget*, const Message&) override { ++count_; }

 private:
  int& count_;
};

struct Setup {
  QTemporaryDir folder;
  QString path = lintaro::app::WriteOverfullInput(folder);
  int boxes = 0;
  lintaro::app::TForm1 form;
  std::string bytes;  // what the conversion writes
  QString text;       // the same, as the widget takes it

  Setup() {
    form.OpenDialog1->SetChooser(std::make_unique<FixedChooser>(path));
    form.SetMessageBox(std::make_unique<CountingMessageBox>(boxes));
    lintaro::OutputArea output;
    const lintaro::ConversionResult result = lintaro::ConvertLines3D(path.toStdString(), {}, output);
    if (result.reason != lintaro::StopReason::kOutputFull) std::abort();
    bytes = output.Text();
    text = lintaro::app::Cp932ToText(bytes);
    // The window must show exactly this before anything is timed.
    form.Button1Click();
    if (form.RichEdit1->toPlainText() != text || boxes != 1) std::abort();
    std::printf("output: %zu bytes of code page 932, %lld lines\n", bytes.size(),
                static_cast<long long>(text.count(u'\n')));
  }
};

Setup* setup = nullptr;

void BM_ConversionIntoWidget(benchmark::State& state) {
  for (auto _ : state) {
    setup->form.Button1Click();
    benchmark::DoNotOptimize(setup->form.RichEdit1->document()->blockCount());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(setup->bytes.size()));
}
BENCHMARK(BM_ConversionIntoWidget)->Unit(benchmark::kMillisecond);

void BM_SetPlainTextAlone(benchmark::State& state) {
  for (auto _ : state) {
    setup->form.RichEdit1->setPlainText(setup->text);
    benchmark::DoNotOptimize(setup->form.RichEdit1->document()->blockCount());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(setup->bytes.size()));
}
BENCHMARK(BM_SetPlainTextAlone)->Unit(benchmark::kMillisecond);

void BM_DecodeAlone(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(lintaro::app::Cp932ToText(setup->bytes));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(setup->bytes.size()));
}
BENCHMARK(BM_DecodeAlone)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  Setup the_setup;
  setup = &the_setup;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
