// Runs without a display (Qt's offscreen platform unless QT_QPA_PLATFORM is
// set):   build/bench/window/window_bench

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "core/conversion.h"
#include "core/plan_view.h"
#include "overfull_input.h"
#include "preview_drawing.h"
#include "qt/cp932_text.h"
#include "qt/main_window.h"
#include "qt/preview_window.h"

namespace {

using lintaro::qt::FileChooser;
using lintaro::qt::MessageBox;
using lintaro::qt::OpenFileAnswer;
using lintaro::qt::OpenFileRequest;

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
  bool Show(QWidget*, const lintaro::window::Message&) override {
    ++count_;
    return false;
  }

 private:
  int& count_;
};

struct Setup {
  QTemporaryDir folder;
  QString path = lintaro::qt::WriteOverfullInput(folder);
  int boxes = 0;
  lintaro::qt::TForm1 form;
  std::string bytes;  // what the conversion writes
  QString text;       // the same, as the widget takes it

  Setup() {
    form.OpenDialog1->SetChooser(std::make_unique<FixedChooser>(path));
    form.SetMessageBox(std::make_unique<CountingMessageBox>(boxes));
    lintaro::OutputArea output;
    const lintaro::ConversionResult result = lintaro::ConvertLines3D(path.toStdString(), {}, output);
    if (result.reason != lintaro::StopReason::kOutputFull) std::abort();
    bytes = output.Text();
    text = lintaro::qt::Cp932ToText(bytes);
    // The window must show exactly this before anything is timed.
    form.Button1Click();
    if (form.RichEdit1->toPlainText() != text || boxes != 1) std::abort();
    std::printf("output: %zu bytes of code page 932, %lld lines\n", bytes.size(),
                static_cast<long long>(text.count(u'\n')));
  }
};

Setup* setup = nullptr;

// Fresh memory is paid for in page faults, which are slow on virtual
// machines; shown beside the times as faults an iteration.
long MinorPageFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

void BM_ConversionIntoWidget(benchmark::State& state) {
  const long faults = MinorPageFaults();
  for (auto _ : state) {
    setup->form.Button1Click();
    benchmark::DoNotOptimize(setup->form.RichEdit1->document()->blockCount());
  }
  state.counters["faults"] =
      benchmark::Counter(static_cast<double>(MinorPageFaults() - faults), benchmark::Counter::kAvgIterations);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(setup->bytes.size()));
}
BENCHMARK(BM_ConversionIntoWidget)->Unit(benchmark::kMillisecond);

void BM_SetPlainTextAlone(benchmark::State& state) {
  const long faults = MinorPageFaults();
  for (auto _ : state) {
    setup->form.RichEdit1->setPlainText(setup->text);
    benchmark::DoNotOptimize(setup->form.RichEdit1->document()->blockCount());
  }
  state.counters["faults"] =
      benchmark::Counter(static_cast<double>(MinorPageFaults() - faults), benchmark::Counter::kAvgIterations);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(setup->bytes.size()));
}
BENCHMARK(BM_SetPlainTextAlone)->Unit(benchmark::kMillisecond);

void BM_DecodeAlone(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(lintaro::qt::Cp932ToText(setup->bytes));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(setup->bytes.size()));
}
BENCHMARK(BM_DecodeAlone)->Unit(benchmark::kMillisecond);

// One full redraw of the preview's drawing, into an image of the canvas's size.
void BM_PreviewRedraw(benchmark::State& state) {
  QTemporaryDir folder;
  lintaro::qt::PreviewWindow preview(nullptr);
  preview.resize(1000, 760);
  preview.SetSummary(lintaro::bench::PreviewDrawing(folder.path().toStdString()));
  lintaro::qt::PlanCanvas* canvas = preview.Canvas();
  preview.show();
  QApplication::processEvents();
  QImage image(canvas->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    canvas->render(&image);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["segments"] = lintaro::bench::kPreviewSegments;
  state.counters["pixels"] = canvas->width() * canvas->height();
}
BENCHMARK(BM_PreviewRedraw)->Unit(benchmark::kMillisecond);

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
