#include "open_dialog.h"

#include <shobjidl.h>
#include <wrl/client.h>

#include <algorithm>
#include <vector>

#include "window/dialog_place.h"

namespace lintaro::win32 {
namespace {

using Microsoft::WRL::ComPtr;

// COM in this thread's own apartment for the length of the dialog, which
// needs one; a thread already in one keeps it.
class ComApartment {
 public:
  ComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
  ~ComApartment() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

  bool Ready() const { return SUCCEEDED(result_); }

 private:
  HRESULT result_;
};

// Puts the dialog at window::DialogPlace on the monitor of `active` the
// first time the dialog tells of its folder: its window exists then, at its
// size, and is not shown yet. Lives on the stack, longer than the dialog
// that holds it, so counts no references.
class PlaceWhenShown final : public IFileDialogEvents {
 public:
  explicit PlaceWhenShown(HWND active) : active_(active) {}

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (object == nullptr) return E_POINTER;
    if (id == __uuidof(IUnknown) || id == __uuidof(IFileDialogEvents)) {
      *object = static_cast<IFileDialogEvents*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }

  HRESULT STDMETHODCALLTYPE OnFolderChange(IFileDialog* dialog) override {
    if (!placed_) {
      placed_ = true;
      Place(dialog);
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnFileOk(IFileDialog*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnFolderChanging(IFileDialog*, IShellItem*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnSelectionChange(IFileDialog*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnShareViolation(IFileDialog*, IShellItem*,
                                             FDE_SHAREVIOLATION_RESPONSE* response) override {
    *response = FDESVR_DEFAULT;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE OnTypeChange(IFileDialog*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE OnOverwrite(IFileDialog*, IShellItem*, FDE_OVERWRITE_RESPONSE* response) override {
    *response = FDEOR_DEFAULT;
    return S_OK;
  }

 private:
  void Place(IFileDialog* dialog) const {
    ComPtr<IOleWindow> window;
    HWND handle = nullptr;
    if (FAILED(dialog->QueryInterface(IID_PPV_ARGS(&window))) || FAILED(window->GetWindow(&handle))) return;
    RECT outer{};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetWindowRect(handle, &outer) ||
        !GetMonitorInfoW(MonitorFromWindow(active_, MONITOR_DEFAULTTONEAREST), &monitor)) {
      return;
    }
    const RECT& work = monitor.rcWork;
    const window::Point place =
        window::DialogPlace({work.left, work.top, work.right - work.left, work.bottom - work.top},
                            outer.right - outer.left, outer.bottom - outer.top);
    SetWindowPos(handle, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  HWND active_;
  bool placed_ = false;
};

// The entries of a NUL-separated filter as the dialog takes them; they
// point into `filter`.
std::vector<COMDLG_FILTERSPEC> FilterEntries(const std::wstring& filter) {
  std::vector<const wchar_t*> parts;
  for (std::size_t start = 0; start < filter.size();) {
    const std::size_t end = std::min(filter.find(L'\0', start), filter.size());
    if (end == start) break;  // the closing NUL
    parts.push_back(filter.c_str() + start);
    start = end + 1;
  }
  std::vector<COMDLG_FILTERSPEC> entries;
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) entries.push_back({parts[i], parts[i + 1]});
  return entries;
}

}  // namespace

std::optional<OpenFileAnswer> SystemFileChooser::Choose(const OpenFileRequest& request) {
  const ComApartment apartment;
  if (!apartment.Ready()) return std::nullopt;
  ComPtr<IFileOpenDialog> dialog;
  if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dialog)))) {
    return std::nullopt;
  }
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  dialog->SetOptions(options | FOS_FILEMUSTEXIST | FOS_PATHMUSTEXIST | FOS_FORCEFILESYSTEM);
  const std::vector<COMDLG_FILTERSPEC> entries = FilterEntries(request.filter);
  if (!entries.empty()) {
    dialog->SetFileTypes(static_cast<UINT>(entries.size()), entries.data());
    dialog->SetFileTypeIndex(static_cast<UINT>(request.filter_index));
  }
  if (!request.directory.empty()) {
    ComPtr<IShellItem> folder;
    if (SUCCEEDED(SHCreateItemFromParsingName(request.directory.c_str(), nullptr, IID_PPV_ARGS(&folder)))) {
      dialog->SetFolder(folder.Get());
    }
  }
  if (!request.file_name.empty() && request.file_name.size() < MAX_PATH) dialog->SetFileName(request.file_name.c_str());

  // The window active now, before the dialog takes its place.
  const HWND active = GetActiveWindow();
  PlaceWhenShown placing(active != nullptr ? active : request.owner);
  DWORD cookie = 0;
  const bool advised = SUCCEEDED(dialog->Advise(&placing, &cookie));
  // Cancelled: HRESULT_FROM_WIN32(ERROR_CANCELLED).
  const HRESULT shown = dialog->Show(request.owner);
  if (advised) dialog->Unadvise(cookie);
  if (FAILED(shown)) return std::nullopt;

  ComPtr<IShellItem> chosen;
  wchar_t* path = nullptr;
  if (FAILED(dialog->GetResult(&chosen)) || FAILED(chosen->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
    return std::nullopt;
  }
  OpenFileAnswer answer{path, request.filter_index};
  CoTaskMemFree(path);
  UINT index = 0;
  if (SUCCEEDED(dialog->GetFileTypeIndex(&index)) && index > 0) answer.filter_index = static_cast<int>(index);
  return answer;
}

std::wstring NulSeparatedFilter(std::u16string_view bar_list) {
  std::wstring filter(bar_list.begin(), bar_list.end());
  std::replace(filter.begin(), filter.end(), L'|', L'\0');
  // c_str() adds the final NUL after this one.
  filter += L'\0';
  return filter;
}

TOpenDialog::TOpenDialog(HWND owner, window::OpenDialogMemory& memory)
    : owner_(owner), memory_(memory), chooser_(std::make_unique<SystemFileChooser>()) {}

bool TOpenDialog::Execute() {
  OpenFileRequest request;
  request.owner = owner_;
  request.directory = InitialDir();
  request.file_name = FileName();
  request.filter = filter_;
  request.filter_index = memory_.filter_index;
  const std::optional<OpenFileAnswer> answer = chooser_->Choose(request);
  if (!answer) return false;
  memory_.Remember(std::u16string(answer->path.begin(), answer->path.end()), answer->filter_index);
  return true;
}

}  // namespace lintaro::win32
