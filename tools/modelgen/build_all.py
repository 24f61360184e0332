"""Writes every machine model, its rigged prefab, the driver figure and the machine paint texture."""
import driver
import excavator
import others
import paint_png  # writes assets/textures/machine_paint.png when imported
import trucks

driver.build()
excavator.build()
trucks.dump_truck()
trucks.truck()
others.rock_breaker()
others.blader()
others.road_roller()
others.leveler_ripper()
