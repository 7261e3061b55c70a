// The window follows the board image: the client area is fitted to it, the board can be
// made bigger or smaller in steps, and a window reaching below the screen is shrunk.

#include "ui/GamePoint.h"

namespace {

// The labels along the edges, when shown, take a band on every side of the image.
bool ClientFitsImage(TForm1& form) {
  const int band = 2 * form.LabelBand();
  return form.Host.ClientHeight() == form.image1.Height() + band + form.StatusBar1.Height() &&
         form.Host.ClientWidth() == form.image1.Width() + band;
}

// The board is never painted from the state, so a new size is drawn by replaying the
// moves.
void ResizeBoardImage(TForm1& form, int delta) {
  form.image1.SetVisible(false);
  form.image1.SetSize(form.image1.Width() + delta, form.image1.Height() + delta);
  form.StatusBar1.SetWidth(form.image1.Width() + 2 * form.LabelBand());
  form.image1.SetVisible(true);
  if (!ClientFitsImage(form)) {
    form.CorrectSize();
    form.CorrectSize();
  }
  form.RedrawByReplay();
  form.SaveSettings();
}

} // namespace

void TForm1::SetImageSize(int size) {
  image1.SetSize(size, size);
  StatusBar1.SetWidth(size + 2 * LabelBand());
}

void TForm1::CorrectSize() {
  image1.SetVisible(false);
  const int band = 2 * LabelBand();
  Host.SetClientSize(image1.Width() + band, image1.Height() + band + StatusBar1.Height());
  image1.SetVisible(true);
  CheckVisible();
}

void TForm1::Timer1Timer() {
  if (Thinking || Loading) {
    return;
  }
  if (ClientFitsImage(*this)) {
    const int screen = Host.ScreenHeight();
    if (screen != ScreenHeight) {
      ScreenHeight = screen;
      CheckVisible();
    }
  } else {
    CorrectSize();
    if (Host.ScreenHeight() < Host.WindowHeight()) {
      FitToScreen();
    }
  }
  Timer1.SetInterval(1000);
}

void TForm1::CheckVisible() {
  N26.SetEnabled(Host.ScreenHeight() >= Host.WindowHeight() + ZoomStep);
  N27.SetEnabled((image1.Width() - ZoomStep) / BoardMax > MinCellStep);
}

void TForm1::FitToScreen() {
  const std::int16_t savedMinCellStep = MinCellStep;
  const std::int16_t savedZoomStep = ZoomStep;
  // One step by the whole overhang, however small the cells get.
  MinCellStep = 0;
  ZoomStep = static_cast<std::int16_t>(Host.WindowHeight() - Host.ScreenHeight());
  N27.SetEnabled(true);
  N27.Click();
  MinCellStep = savedMinCellStep;
  ZoomStep = savedZoomStep;
  CheckVisible();
}

void TForm1::N26Click() {
  if (Host.ScreenHeight() < Host.WindowHeight() + ZoomStep) {
    return;
  }
  ResizeBoardImage(*this, ZoomStep);
}

void TForm1::N27Click() {
  if ((image1.Width() - ZoomStep) / BoardMax <= MinCellStep) {
    return;
  }
  ResizeBoardImage(*this, -ZoomStep);
}
