#pragma once

class QWidget;

// Places a top-level window, frame included, at the centre of the desktop.
void CentreOnDesktop(QWidget *window);
