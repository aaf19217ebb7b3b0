#pragma once
// The public side of the data layer.
class Dataset;
