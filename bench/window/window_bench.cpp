// Runs without a display (Qt's offscreen platform unless QT_QPA_PLATFORM is
// set):   build/bench/window/window_bench

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "qt/cp932_text.h"
#include "qt/main_window.h"
#include "qt/preview_window.h"
#include "core/conversion.h"
#include "core/plan_view.h"
#include "overfull_input.h"

namespace {

using lintaro::qt::FileChooser;
using lintaro::qt::Message;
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
  void Show(QWidget*, const Message&) override { ++count_; }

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

// A drawing of 50,000 segments such as a full output area holds: polylines
// of 100 points wandering over the plane, every fourth one with heights.
std::shared_ptr<const lintaro::window::ConversionSummary> PreviewDrawing(const QTemporaryDir& folder) {
  constexpr int kSegments = 50000;
  constexpr int kPointsPerPolyline = 100;
  QByteArray lines;
  double x = 0, y = 0;
  std::uint32_t random = 12345;
  for (int polyline = 0; polyline < kSegments / (kPointsPerPolyline - 1) + 1; ++polyline) {
    for (int i = 0; i < kPointsPerPolyline; ++i) {
      random = random * 1664525u + 1013904223u;
      x += static_cast<double>(random >> 16) / 65536.0 * 20 - 10;
      random = random * 1664525u + 1013904223u;
      y += static_cast<double>(random >> 16) / 65536.0 * 20 - 10;
      lines += QByteArray::number(x, 'f', 3) + ',' + QByteArray::number(y, 'f', 3);
      if (polyline % 4 == 3) lines += ',' + QByteArray::number(i * 0.5, 'f', 1);
      lines += '\n';
    }
    lines += '\n';
  }
  const QString path = folder.filePath(QStringLiteral("drawing.csv"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(lines) != lines.size()) std::abort();
  file.close();

  lintaro::SegmentList segments;
  lintaro::ConversionOptions options;
  options.observer = &segments;
  lintaro::OutputArea output(lintaro::OutputArea::kUnbounded);
  auto summary = std::make_shared<lintaro::window::ConversionSummary>();
  summary->result = lintaro::ConvertLines3D(path.toStdString(), options, output);
  summary->segments = segments.TakeSegments();
  if (!summary->result.Completed() || summary->segments.size() < kSegments) std::abort();
  summary->segments.resize(kSegments);
  return summary;
}

// One full redraw of the preview's drawing, into an image of the canvas's size.
void BM_PreviewRedraw(benchmark::State& state) {
  QTemporaryDir folder;
  lintaro::qt::PreviewWindow preview(nullptr);
  preview.resize(1000, 760);
  preview.SetSummary(PreviewDrawing(folder));
  lintaro::qt::PlanCanvas* canvas = preview.Canvas();
  preview.show();
  QApplication::processEvents();
  QImage image(canvas->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    canvas->render(&image);
    benchmark::DoNotOptimize(image.constBits());
  }
  state.counters["segments"] = 50000;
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
