// The lesson page's script: the frame and each activity's part, bundled
// into one script that follows the compiled program.
import { run } from "./shell.js";
import "./figures.js";
import "./pointsymmetry.js";
import "./linesymmetry.js";
import "./construction.js";
import "./findcentre.js";
import "./myfigure.js";
import "./table.js";
import "./sorting.js";
import "./print.js";
import "./link.js";

run();
