#include "Dataset.h"
#include <QWidget>
